#include "competition/register.h"

#include "competition/leaderboard/leaderboard_system.h"
#include "competition/leaderboard/ui_leaderboard.h"
#include "competition/match/match_system.h"
#include "competition/match/match_view_mini_slot.h"
#include "competition/match/match_view_node.h"
#include "competition/match/match_view_out.h"
#include "competition/match/ui_match.h"
#include "competition/match/ui_tut_dule.h"
#include "competition/profile/profile_system.h"
#include "competition/profile/ui_hearder_profile.h"
#include "competition/profile/ui_profile.h"
#include "competition/rank/popup_rank_up.h"
#include "competition/rank/rank_system.h"
#include "competition/rank/ui_rank.h"
#include "engine/core/scene.h"
#include "meta/popups/popup_manager.h"
#include "ui/shell/ui_main.h"

namespace competition {

/// Address of the rank-up popup's template (the popups' prefix and its name).
static std::string PopupAddress(const char* name) { return std::string(PopupManager::kPopupPrefix) + name; }

void RegisterTemplates() {
    // The header's profile hub is the player's profile; the leaderboard has the last footer tab.
    UIHearderProfile::InstallInHeader();
    LeaderboardSystem::RegisterFooterTab();
    // In debug mode S advances the running tournament.
    MatchSystem::RegisterDeveloperKey();

    using engine::Templates;
    Templates::Register(UIMain::ModeSubPageAddress(UIMain::kHomeMode, LeaderboardSystem::kPageName), &BuildUILeaderboard,
                        /*ui=*/true);
    Templates::Register(LeaderboardViewSlot::kTemplateAddress, &BuildLeaderboardViewSlot, /*ui=*/true);
    Templates::Register(UIMain::PageAddress(ProfileSystem::kPageName), &BuildUIProfile, /*ui=*/true);
    Templates::Register(ProfileViewAvatarSlot::kTemplateAddress, &BuildProfileViewAvatarSlot, /*ui=*/true);
    Templates::Register(UIMain::PageAddress(RankSystem::kPageName), &BuildUIRank, /*ui=*/true);
    Templates::Register(RankNodeView::kTemplateAddress, &BuildRankNodeView, /*ui=*/true);
    Templates::Register(PopupAddress(RankSystem::kPopupName), &BuildPopupRankUp, /*ui=*/true);
    // The tournament's pages and the pieces of their kit.
    Templates::Register(UIMain::PageAddress(MatchSystem::kPageName), &BuildUIMatch, /*ui=*/true);
    Templates::Register(UIMain::PageAddress(MatchSystem::kTutDuelPageName), &BuildUITutDule, /*ui=*/true);
    Templates::Register(MatchViewOut::kCardTemplate, &BuildMatchViewOutCard, /*ui=*/true);
    Templates::Register(MatchViewMiniSlot::kTemplateAddress, &BuildMatchViewMiniSlot, /*ui=*/true);
    Templates::Register(MatchViewNode::kTemplateAddress, &BuildMatchViewNode, /*ui=*/true);
}

}  // namespace competition
