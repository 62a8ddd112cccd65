/*
 * Counts a finished battle, shows its results and pays its rewards on the claim. CountResults
 * fills the reward fields and the list that Refresh, OnClaim and RefreshLeaderboard read later, so
 * it has to run before them. OpenRoutine opens the page before Refresh raises the event that fills
 * it. A claim runs on through Close and RefreshLeaderboard, while a copy of the rewards in the
 * save lets Init pay a claim that never came.
 */
#include "lobby/end/end_system.h"

#include <cstdint>
#include <memory>

#include "battle/context/battle_context.h"
#include "battle/run/battle_links.h"
#include "battle/run/battle_system.h"
#include "competition/leaderboard/leaderboard_system.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/events/event_manager.h"
#include "core/events/tut_events.h"
#include "core/locale/localization.h"
#include "core/rules/battle_formula.h"
#include "core/rules/formula_math.h"
#include "core/save/game_saver.h"
#include "core/save/user_progress.h"
#include "core/save/user_save_data.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "lobby/cards/card_system.h"
#include "lobby/end/end_events.h"
#include "lobby/end/ui_end.h"
#include "meta/audio/audio_helper.h"
#include "meta/fx/vfx_control.h"
#include "meta/items/item_system.h"
#include "ui/shell/ui_main.h"

namespace {

// Null when no save is loaded or it has no progress section, so callers must test it. The save
// keeps ownership.
UserProgress* Progress() {
    const auto& save = GameData::userData;
    return save && save->userProgress ? save->userProgress.get() : nullptr;
}

void Save() {
    if (GameSaver* saver = GameSaver::Instance())
        saver->OnSave();
    else
        engine::Log::Warning("no save service: the end of the battle is not written to the disk");
}

}  // namespace

void EndSystem::Init() {
    // The battle hands its end over to the results here.
    BattleLinks::SetResultsOpener([] {
        // Looked up when the battle ends, not captured at Init; the returned bool tells the caller
        // whether a results service was there to take over.
        EndSystem* end = Instance();
        if (end) end->Open();
        return end != nullptr;
    });
    listItemObjectArgs.clear();
    unclaimed_ = false;
    GrantUnclaimedReward();
}

void EndSystem::Open() {
    engine::TaskOwnerScope scope(this);
    OpenRoutine().Forget();
}

engine::Task<> EndSystem::OpenRoutine() {
    co_await engine::DelayMs(kOpenDelayMs);
    // Counting also saves, and it runs before the page opens, so the rewards are already stored if
    // the game ends while the page is coming up.
    CountResults();
    AudioHelper::PlaySFX(BattleContext::isWin ? kVictorySfx : kDefeatSfx);
    if (UIMain* ui = UIMain::Instance())
        co_await ui->OpenUI(UIEnd::kPageName, UIPageType::Normal);
    else
        engine::Log::Warning("no page manager: the results are announced without their page");
    Refresh();
}

void EndSystem::CountResults() {
    listItemObjectArgs.clear();
    UserProgress* p = Progress();
    if (!p) {
        // Nothing to count into and nothing to pay from: the claim has nothing to grant either.
        engine::Log::Error("no save is loaded: the battle's results are not counted");
        addTrophy = addCoin = addUnitCoin = addAllCoin = addGem = 0;
        isPass = false;
        // Set even with nothing to pay, so that OnClaim takes its full path and closes the battle
        // as well as the page.
        unclaimed_ = true;
        return;
    }
    // The level that was played, kept for the reward and the log because a win raises p->level
    // further down.
    int level = p->level;
    p->battle += 1;

    // Progress through the rooms, 0 in the first and 1 in the last: room 6 of 11 gives 5 / 10 =
    // 0.5. The casts keep the division from dropping the fraction.
    float fill =
        static_cast<float>(BattleContext::battleRoom - 1) / static_cast<float>(BattleContext::BattleRoomMax - 1);
    addCoin = BattleFormula::VictoryReward(level, BattleContext::isWin, fill);
    addUnitCoin = BattleContext::battleCoin;
    // Both parts can be near the 32-bit limit at high levels: the sum stops there instead of wrapping.
    addAllCoin = formula::Saturate(static_cast<int64_t>(addCoin) + addUnitCoin);
    listItemObjectArgs.push_back({ItemNames::COIN, addAllCoin});

    if (BattleContext::isWin) {
        // Needs addAllCoin from above, and must run before p->level is raised so that the trophies
        // belong to the level just won.
        addTrophy = BattleFormula::GetTrophy(p->level, addAllCoin);
        listItemObjectArgs.push_back({ItemNames::TROPHY, addTrophy});
        p->win += 1;
        p->level += 1;
        // Grows by one per win and stops at 5: a count of 4 still passes the test, 5 does not.
        if (p->count <= 4) p->count += 1;
        isPass = true;
    } else {
        addTrophy = 0;
        isPass = false;
    }
    // The battle was added at the top, so a first battle divides by 1, not 0. Three wins in four
    // battles give 0.75.
    p->winRate = static_cast<float>(p->win) / static_cast<float>(p->battle);

    // Until the claim the rewards wait in the save too: a game that ends on the results pays them at its
    // next start instead of losing them.
    auto waiting = std::make_shared<tsl::ordered_map<std::string, int>>();
    // Assigns instead of adding, so the list must hold an item name once at most; a repeated one
    // would keep only its last amount.
    for (const RewardArgs& reward : listItemObjectArgs) (*waiting)[reward.reward] = reward.num;
    p->unclaimedReward = std::move(waiting);
    unclaimed_ = true;
    Save();
    engine::Log::Info("results: {} at level {}, coins {} + {} = {}, trophies {}", isPass ? "won" : "lost", level,
                      addCoin, addUnitCoin, addAllCoin, addTrophy);
}

void EndSystem::OnOpenUI() {
    engine::TaskOwnerScope scope(this);
    OpenUIRoutine().Forget();
}

engine::Task<> EndSystem::OpenUIRoutine() {
    if (UIMain* ui = UIMain::Instance())
        co_await ui->OpenUI(UIEnd::kPageName, UIPageType::Normal);
    else
        engine::Log::Warning("no page manager: the end page cannot open");
    Refresh();
}

void EndSystem::Refresh() {
    // A local passed by address: listeners may use it only during the event.
    EndArgs args;
    args.isWin = BattleContext::isWin;
    args.baseCoin = addCoin;
    args.unitCoin = addUnitCoin;
    args.allCoin = addAllCoin;
    args.gem = addGem;
    args.trophy = addTrophy;
    args.chestLevel = BattleContext::chestLevel;
    args.titleText = Localization::Get(args.isWin ? EndTexts::VICTORY : EndTexts::DEFEAT);
    args.soldierData = BattleContext::killEnemyDict;
    EventManager::TriggerEvent(EndEvents::EVENT_END_REFRESH_UI, &args);
}

void EndSystem::OnClaim() {
    // The page closes inside the claim, but a second press can still come from elsewhere (a double click
    // delivered before the close, a caller): the results pay once.
    if (!unclaimed_) {
        // Only the page goes: the battle is already closed and the player already home.
        engine::Log::Warning("no results wait to be claimed");
        EventManager::TriggerEvent<EndArgs>(EndEvents::EVENT_END_CLOSE_UI, nullptr);
        return;
    }
    // Cleared before anything is granted, so a claim made from inside the calls below finds
    // nothing left to pay.
    unclaimed_ = false;
    ItemSystem* items = ItemSystem::Instance();
    if (items) {
        for (const RewardArgs& reward : listItemObjectArgs) items->GainItem(reward.reward, reward.num);
        // The grant and the removal of the waiting copy go into the same Save below; if the copy
        // stayed, the next Init would pay it again.
        if (UserProgress* p = Progress()) p->unclaimedReward.reset();
    } else {
        // They stay in the save and are paid at the next start.
        engine::Log::Warning("no item service: the results' rewards wait in the save");
    }
    Save();
    if (VFXControl* vfx = VFXControl::Instance()) vfx->OnUIReawerdVFX(listItemObjectArgs, [] {});
    Close();
    AudioHelper::PlaySFX(kClaimSfx);
}

void EndSystem::Close() {
    EventManager::TriggerEvent<EndArgs>(EndEvents::EVENT_END_CLOSE_UI, nullptr);
    if (BattleSystem* battle = BattleSystem::Instance())
        battle->Close();
    else
        engine::Log::Warning("BattleSystem does not exist; closing the results tears nothing down");
    RefreshLeaderboard();
}

void EndSystem::RefreshLeaderboard() {
    if (BattleSystem* battle = BattleSystem::Instance()) battle->CloseUI();
    if (isPass) {
        if (LeaderboardSystem* board = LeaderboardSystem::Instance())
            board->OpenAndUpdateLeaderboard();
        else
            engine::Log::Warning("no leaderboard service: the won battle does not move the player's row");
        UserProgress* p = Progress();
        CardSystem* cards = CardSystem::Instance();
        std::string unit;
        // CountResults has already raised the level, so level - 1 is the one just won: after
        // winning level 7 the progress stands at 8 and this asks about 7. The call fills in the
        // unit's name.
        if (p && cards && cards->IsUnlockUnit(p->level - 1, unit)) cards->UnlockUnit(unit, true);
    }
    TutTriggerArgs args(TutType::Tut6);
    EventManager::TriggerEvent(TutEvents::EVENT_ON_TUT_TRIGGER, &args);
}

bool EndSystem::GrantUnclaimedReward() {
    UserProgress* p = Progress();
    if (!p || !p->unclaimedReward || p->unclaimedReward->empty()) return false;
    ItemSystem* items = ItemSystem::Instance();
    if (!items) {
        engine::Log::Warning("no item service: the unclaimed rewards of the last battle keep waiting");
        return false;
    }
    for (const auto& [item, num] : *p->unclaimedReward) {
        engine::Log::Info("paying the unclaimed reward of the last battle: {} x{}", item, num);
        items->GainItem(item, num);
    }
    // Released only after the loop that reads it, then saved, so the next start finds nothing to
    // pay again.
    p->unclaimedReward.reset();
    Save();
    return true;
}
