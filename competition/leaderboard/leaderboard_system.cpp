#include "competition/leaderboard/leaderboard_system.h"

engine::Task<> LeaderboardSystem::Init() {
    // TODO(leaderboard): generate the board, then co_await UIMain::CreateModeSubPage(leaderboard page name,
    // UIMain::kHomeMode).
    co_return;
}
