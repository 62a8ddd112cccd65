/*
 * Puts the tournament pages on screen with a freshly initialised sample match, in coroutines that
 * are started and left running. OpenMatchPreview maps a name to one of two routines: the stage
 * routine initialises the MatchSystem, opens its page and then raises the refresh event that fills
 * it, while the tutorial routine fills the two duel slots directly. A result of true means the
 * name was recognised, not that the page is already open.
 */
#include "startup/match_preview.h"

#include <memory>
#include <string>

#include "competition/match/fixed_bracket_rule.h"
#include "competition/match/match_system.h"
#include "competition/match/match_view_slot.h"
#include "competition/match/ui_tut_dule.h"
#include "competition/rank/trophy_helper.h"
#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "ui/shell/ui_main.h"

namespace game {

namespace {

/// A sample tournament of the default size on its first or second stage.
bool SampleTournament(MatchSystem& match, bool secondStage) {
    match.Initialize(MatchConfig{}, std::make_shared<FixedBracketRule>());
    if (secondStage) match.AdvanceRound();
    return match.GetBattleData().has_value();
}

engine::Task<> OpenStage(bool secondStage, bool withDuel) {
    MatchSystem* match = MatchSystem::Instance();
    UIMain* ui = UIMain::Instance();
    if (!match || !ui || !SampleTournament(*match, secondStage)) co_return;
    engine::GameObject* page = co_await ui->OpenUI(MatchSystem::kPageName, UIPageType::Overlay);
    // The service may have gone while the page was opening, so the pointer taken before the wait
    // is not reused.
    match = MatchSystem::Instance();
    if (!page || !match) co_return;
    MatchRefreshArgs stage = match->BuildRefreshArgs();
    stage.callback = {};
    if (withDuel) {
        engine::Ref<MatchSystem> ref = match;
        // Runs after this routine may have ended, so it holds a Ref and asks for the battle data
        // at that moment; with either missing, no duel is announced.
        stage.callback = [ref] {
            std::optional<MatchBattleData> data = ref ? ref->GetBattleData() : std::nullopt;
            if (!data) return;
            MatchRefreshArgs duel;
            duel.player = data->player;
            duel.opponent = data->opponent;
            EventManager::TriggerEvent(MatchEvents::EVENT_MATCH_ON_DUEL, &duel);
        };
    }
    EventManager::TriggerEvent(MatchEvents::EVENT_MATCH_REFRESH_UI, &stage);
}

engine::Task<> OpenTutDuel() {
    UIMain* ui = UIMain::Instance();
    if (!ui) co_return;
    engine::GameObject* page = co_await ui->OpenUI(MatchSystem::kTutDuelPageName, UIPageType::Overlay);
    UITutDule* duel = page ? page->GetComponent<UITutDule>() : nullptr;
    if (!duel) co_return;
    MatchPlayerInfo player, opponent;
    player.nickname = TrophyHelper::GetPlayerName();
    player.avatar = TrophyHelper::GetPlayerAvatar();
    player.trophy = TrophyHelper::GetPlayerTrophy();
    opponent.nickname = MatchSystem::kTutOpponentName;
    opponent.avatar = TrophyHelper::GenerateAvatar(4);
    // Derived from the player's own count, so the pair stays close at any rank: 300 trophies meet
    // 312.
    opponent.trophy = player.trophy + 12;
    if (duel->player) duel->player->Init(player);
    if (duel->opponent) duel->opponent->Init(opponent);
    // The duel without its callback and close, so the page rests on the stamp.
    duel->PlayAppearAnimation().Forget();
}

}  // namespace

bool OpenMatchPreview(std::string_view name) {
    if (!MatchSystem::Instance()) return false;
    if (name == kMatchFindPreview || name == kMatchPreview || name == kMatchDuelPreview) {
        // MatchFind gives (false, false), Match gives (true, false) and MatchDuel gives (true,
        // true).
        OpenStage(name != kMatchFindPreview, name == kMatchDuelPreview).Forget();
        return true;
    }
    if (name == kTutDuelPreview) {
        OpenTutDuel().Forget();
        return true;
    }
    return false;
}

}  // namespace game
