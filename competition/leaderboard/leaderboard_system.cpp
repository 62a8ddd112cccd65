#include "competition/leaderboard/leaderboard_system.h"

#include "ui/shell/ui_main.h"

engine::Task<> LeaderboardSystem::Init() {
    // TODO(leaderboard): generate the board first.
    co_await UIMain::Require().CreateModeSubPage(kPageName, UIMain::kHomeMode);
}
