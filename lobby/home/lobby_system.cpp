/*
 * Runs the lobby page's logic without touching its widgets. State comes from the save, the level
 * service and the talents; Refresh gathers it into one LobbyRefreshArgs and raises it as an event,
 * which UILobby draws. Whatever changes that state therefore ends in Refresh: opening the page, a
 * finished unlock, a chapter selection, claiming the big card. Init has to run first, since it
 * makes the page and connects the outside triggers.
 */
#include "lobby/home/lobby_system.h"

#include <algorithm>
#include <string>

#include "competition/rank/trophy_helper.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "core/rules/growth_formula.h"
#include "core/save/player_action.h"
#include "core/save/user_progress.h"
#include "core/save/user_save_data.h"
#include "core/save/user_trophy_data.h"
#include "core/save/user_unit_data.h"
#include "engine/core/log.h"
#include "lobby/cards/card_events.h"
#include "lobby/cards/open_card_system.h"
#include "lobby/common/lobby_texts.h"
#include "lobby/home/lobby_events.h"
#include "lobby/levels/level_system.h"
#include "lobby/talents/talent_system.h"
#include "meta/tips/tip_manager.h"
#include "ui/shell/footer_control.h"
#include "ui/shell/footer_tabs.h"
#include "ui/shell/home_navigation.h"
#include "ui/shell/home_page_opener.h"
#include "ui/shell/ui_footer.h"
#include "ui/shell/ui_main.h"

namespace {

// The save keeps ownership; the pointer is meant for use on the spot, and is null while there is
// no save or no progress in it.
UserProgress* Progress() {
    const auto& save = GameData::userData;
    return save && save->userProgress ? save->userProgress.get() : nullptr;
}

// 0 stands for no progress. For a level number below 1 the refresh carries no level, and the page
// then shows "-" as its number.
int PlayerLevel() {
    UserProgress* progress = Progress();
    return progress ? progress->level : 0;
}

bool Owns(const std::string& unitName) {
    const auto& save = GameData::userData;
    return save && save->userUnit && save->userUnit->unitDict && save->userUnit->unitDict->contains(unitName);
}

}  // namespace

void LobbySystem::RegisterFooterTab() {
    FooterTab tab;
    tab.page = kPageName;
    tab.order = 30;
    tab.titleKey = kTitleKey;
    tab.icon = "icon_tab_lobby";
    tab.badge = UIFooter::kUpgradeRedDot;
    FooterTabs::Register(std::move(tab));
}

engine::Task<> LobbySystem::Init() {
    // The two callbacks below are held by others and may outlive this object, and OnDestroy does
    // not withdraw them. They go through a Ref, so a late call finds it empty instead of using a
    // dead pointer.
    engine::Ref<LobbySystem> self = this;
    HomePageOpener::Register(kPageName, [self] {
        if (self) self->Open();
    });
    EventManager::StartListening<UIArgs>(CardEvents::EVENT_CARD_UNLOCK_DONE, this, &LobbySystem::OnCardUnlockDone);
    // The hook is set only if LevelSystem exists by now; this is the one place that sets it, so
    // LevelSystem has to be created before Init runs.
    if (LevelSystem* levels = LevelSystem::Instance())
        levels->selectLobbyChapter = [self](int chapterID) {
            if (self)
                self->OnSelectChapter(chapterID);
            else
                engine::Log::Warning("LobbySystem does not exist; the opening battle plays the selected level");
        };
    co_await UIMain::Require().CreateModeSubPage(kPageName, UIMain::kHomeMode);
}

void LobbySystem::OnDestroy() {
    EventManager::StopListening<UIArgs>(CardEvents::EVENT_CARD_UNLOCK_DONE, this, &LobbySystem::OnCardUnlockDone);
}

void LobbySystem::OnCardUnlockDone(UIArgs*) { Refresh(); }

void LobbySystem::Open() {
    HomeNavigation::OnOpen(kPageName);
    Refresh();
    FooterControl::OnShow();
    FooterControl::OnSelect(kPageName);
}

void LobbySystem::Refresh() {
    // The selected level is always the player's current one, whatever chapter was selected.
    LevelSystem* levels = LevelSystem::Instance();
    // Has to come before selectedLevelData is read further down, or the page would be sent the
    // level of the previous refresh.
    if (levels)
        levels->RefreshLevelData(LevelType::Chapter, PlayerLevel());
    else
        engine::Log::Warning("LevelSystem does not exist; the lobby shows no level");

    LobbyRefreshArgs args;
    args.trophy = TrophyHelper::GetPlayerTrophy();
    if (UserProgress* progress = Progress()) {
        args.battle = progress->battle;
        args.win = progress->win;
        args.winRate = progress->winRate;
        args.count = progress->count;
    }
    args.winStreak = 0;
    const auto& save = GameData::userData;
    args.rank = save && save->userTrophy ? save->userTrophy->rank : 0;
    args.isShow = true;
    // The talent buff as last rebuilt; none yet reads as no talents.
    TalentSystem* talents = TalentSystem::Instance();
    const TalentBuff* buff = talents && talents->talentBuff ? talents->talentBuff.get() : nullptr;
    // Talents add to the base value: with no buff the page gets exactly BASE_ATK and BASE_HP.
    args.baseAttack = (buff ? buff->baseAttack : 0) + static_cast<float>(GrowthFormula::BASE_ATK);
    args.baseHp = (buff ? buff->baseHp : 0) + static_cast<float>(GrowthFormula::BASE_HP);

    const auto& names = GrowthFormula::CardNames();
    // Positions in CardNames, in the order they are offered. The first one not owned wins: with
    // the first owned and the second missing, unitName is names[11] and fill is 100. A position
    // past the end of the names is skipped like an owned unit. With all three owned, unitName
    // stays empty, isUnlock false and fill 10.
    const size_t showcase[3] = {0, 11, 5};
    args.isUnlock = false;
    args.fill = kShowcaseFill[0];
    for (int i = 0; i < 3; ++i) {
        if (showcase[i] >= names.size() || Owns(names[showcase[i]])) continue;
        args.unitName = names[showcase[i]];
        args.isUnlock = true;
        args.fill = kShowcaseFill[i];
        break;
    }
    args.levelData = levels ? levels->selectedLevelData : nullptr;
    // The payload lives on this stack frame, so a listener copies what it needs later, as UILobby
    // does with the win count.
    EventManager::TriggerEvent(LobbyEvents::EVENT_LOBBY_REFRESH_UI, &args);
}

void LobbySystem::OnSelectChapter(int chapterID) {
    selectedChapterID = chapterID;
    engine::Log::Info("chapter {} selected", chapterID);
    // The page is refreshed before the action is announced, so listeners of the action find the
    // new chapter stored and the level data renewed.
    Refresh();
    PlayerActionArgs args;
    args.action = ActionType::SelectChapter;
    EventManager::TriggerEvent(ActionEvents::EVENT_ON_ACTION, &args);
}

// Adds up baseNum over the selected names that are both in the unit table and owned. With 3 and 2
// pawns selected but the second unit not owned, the result is 3. A negative baseNum counts as 0
// and cannot cancel out another unit's pawns.
int LobbySystem::FormationPawnCount() {
    const auto& save = GameData::userData;
    const UserUnitData* units = save && save->userUnit ? save->userUnit.get() : nullptr;
    if (!units || !units->selectList || !units->unitDict) return 0;
    int pawns = 0;
    for (const std::string& name : *units->selectList) {
        auto row = GameData::AllUnit().find(name);
        if (row == GameData::AllUnit().end() || !row->second || units->unitDict->find(name) == units->unitDict->end()) continue;
        pawns += std::max(row->second->baseNum, 0);
    }
    return pawns;
}

void LobbySystem::OnPlay() {
    if (FormationPawnCount() == 0) {
        engine::Log::Warning("Play with an empty formation: no battle starts");
        TipManager::Show(Localization::Get(LobbyTexts::TIP_FORMATION_EMPTY));
        return;
    }
    if (LevelSystem* levels = LevelSystem::Instance())
        levels->OnPlayLevel(LevelType::Chapter, PlayerLevel());
    else
        engine::Log::Warning("LevelSystem does not exist; Play does nothing");
}

void LobbySystem::OnOpenBigCard() {
    // Reset before Refresh, so the page already shows 0 wins when the draw opens. The count is not
    // tested here: callers ask IsBigCardReady first, as UILobby::OnOpenBigCard does.
    if (UserProgress* progress = Progress()) progress->count = 0;
    Refresh();
    if (OpenCardSystem* cards = OpenCardSystem::Instance())
        cards->OpenBigCard({});
    else
        engine::Log::Warning("OpenCardSystem does not exist; the big card opens nothing");
}

bool LobbySystem::IsBigCardReady() {
    UserProgress* progress = Progress();
    return progress && progress->count >= kBigCardWins;
}
