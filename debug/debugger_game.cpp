/*
 * Carries out the Game tab's buttons through the battle, item, card and popup singletons; each is
 * tested for null, so a tap without it does nothing there. A win or a loss goes through EndBattle,
 * which closes the panel and then stops if no battle runs. The field and clock tools ask SandBoxUI
 * the same question first. The component itself holds just the label and the speed flag.
 */
#include "debug/debugger_game.h"

#include <string>

#include "battle/context/battle_context.h"
#include "battle/field/battle_field_system.h"
#include "battle/run/battle_system.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "debug/debugger.h"
#include "debug/sandbox_ui.h"
#include "engine/task/task.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "lobby/cards/card_system.h"
#include "meta/items/item_system.h"
#include "meta/popups/popup_manager.h"

namespace {
void ClosePanel() {
    if (Debugger* d = Debugger::Instance()) d->OnCloseDebug();
}
void EndBattle(bool win) {
    ClosePanel();
    if (!SandBoxUI::BattleRunning()) return;
    // The result is stored before OnEnd, so whatever OnEnd runs already finds the chosen outcome.
    BattleContext::isWin = win;
    if (BattleSystem* battle = BattleSystem::Instance()) battle->OnEnd();
}
}  // namespace

void DebuggerGame::OnEnable() {
    // The builder assigns the label after AddComponent, so it can still be null here. Without
    // loaded progress the old text stays.
    if (!text || !GameData::userData || !GameData::userData->userProgress) return;
    text->SetText(kLabelPrefix + std::to_string(GameData::userData->userProgress->battle));
}

void DebuggerGame::Start() {
    engine::Ref<DebuggerGame> self = this;
    // The component is passed as a parameter because a coroutine copies its parameters into its
    // frame. A capture would live in the temporary lambda, which is gone when the next frame
    // resumes this.
    [](engine::Ref<DebuggerGame> self) -> engine::Task<> {
        co_await engine::NextFrame();
        if (self && self->gameObject().rectTransform())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*self->gameObject().rectTransform());
    }(self).Forget();
}

void DebuggerGame::GameWin() { EndBattle(true); }
void DebuggerGame::GameLose() { EndBattle(false); }

void DebuggerGame::GetCoin() {
    if (ItemSystem* items = ItemSystem::Instance()) items->GainItem(ItemNames::COIN, kCoinGrant);
}

void DebuggerGame::ToggleGameSpeed() {
    isSpeedUp = !isSpeedUp;
    engine::Time::SetTimeScale(isSpeedUp ? 3.0f : 1.0f);
}

void DebuggerGame::UnlockAllWeapen() {
    if (CardSystem* cards = CardSystem::Instance()) cards->DebugUnlockAllWeapon();
}

void DebuggerGame::MyBaseWudi() { BattleContext::isMyBaseWudi = true; }
void DebuggerGame::EnemyBaseWudi() { BattleContext::isEnemyBaseWudi = true; }

void DebuggerGame::NextWave() {
    if (!SandBoxUI::BattleRunning()) return;
    if (BattleFieldSystem* field = BattleFieldSystem::Instance()) field->DebugClear();
}

void DebuggerGame::NoNullTime() {
    if (!SandBoxUI::BattleRunning()) return;
    // Overwrites the same clock field that OnStartBattle sets to 0, so the later tap of the two
    // wins.
    if (BattleSystem* battle = BattleSystem::Instance()) battle->currentTime = kNoNullTime;
}

void DebuggerGame::OnStartBattle() {
    if (!SandBoxUI::BattleRunning()) return;
    if (BattleSystem* battle = BattleSystem::Instance()) battle->currentTime = 0;
}

void DebuggerGame::OnDebugPopupRate() {
    ClosePanel();
    if (PopupManager* popups = PopupManager::Instance()) popups->OnPopupRate();
}

void DebuggerGame::OnClose() { ClosePanel(); }
