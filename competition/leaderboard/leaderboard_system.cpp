#include "competition/leaderboard/leaderboard_system.h"

#include <algorithm>

#include "competition/names/name_generator.h"
#include "competition/rank/rank_system.h"
#include "competition/rank/trophy_helper.h"
#include "core/events/event_manager.h"
#include "core/save/user_trophy_data.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "ui/shell/footer_control.h"
#include "ui/shell/footer_tabs.h"
#include "ui/shell/home_navigation.h"
#include "ui/shell/home_page_opener.h"
#include "ui/shell/ui_main.h"

void LeaderboardSystem::RegisterFooterTab() {
    FooterTab tab;
    tab.page = kPageName;
    tab.order = 50;
    tab.titleKey = kTitleKey;
    tab.icon = "icon_tab_leaderboard";
    FooterTabs::Register(std::move(tab));
}

engine::Task<> LeaderboardSystem::Init() {
    GenerateLeaderboard();
    engine::Ref<LeaderboardSystem> self = this;
    HomePageOpener::Register(kPageName, [self] {
        if (self) self->Open();
    });
    co_await UIMain::Require().CreateModeSubPage(kPageName, UIMain::kHomeMode);
}

void LeaderboardSystem::Open() {
    HomeNavigation::OnOpen(kPageName);
    FooterControl::OnShow();
    FooterControl::OnSelect(kPageName);
    RefreshUI();
    OnTab(LeaderboardTabType::Main);
}

void LeaderboardSystem::RefreshUI() {
    LeaderboardRefreshArgs args;
    args.mainArgs.leaderboard = currentLeaderboard;
    args.mainArgs.top3 = GetTop3();
    EventManager::TriggerEvent(LeaderboardEvents::EVENT_LEADERBOARD_REFRESH_UI, &args);
}

void LeaderboardSystem::OnTab(LeaderboardTabType tabType) {
    LeaderboardTabArgs args;
    args.tabType = tabType;
    EventManager::TriggerEvent(LeaderboardEvents::EVENT_LEADERBOARD_TAB_UI, &args);
}

LeaderboardRows LeaderboardSystem::GetTop3() const {
    if (!currentLeaderboard) return {};
    size_t n = std::min<size_t>(3, currentLeaderboard->size());
    return LeaderboardRows(currentLeaderboard->begin(), currentLeaderboard->begin() + static_cast<ptrdiff_t>(n));
}

int LeaderboardSystem::GetPlayerLeaderboardRank() const {
    if (!currentLeaderboard) return -1;
    auto it = std::find_if(currentLeaderboard->begin(), currentLeaderboard->end(),
                           [](const LeaderboardEntry& e) { return e.isPlayer; });
    return it == currentLeaderboard->end() ? -1 : static_cast<int>(it - currentLeaderboard->begin());
}

int LeaderboardSystem::DrawSeed() {
    // 0 would mean "no seed yet" and make the board impossible to rebuild after a restart: draw again.
    for (int attempt = 0; attempt < 16; ++attempt)
        if (int seed = engine::Random::Range(0, kSeedEnd); seed != 0) return seed;
    return 1;
}

void LeaderboardSystem::SortLeaderboard(LeaderboardRows& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const LeaderboardEntry& a, const LeaderboardEntry& b) {
        if (a.trophy != b.trophy) return a.trophy > b.trophy;
        return !a.isPlayer && b.isPlayer;
    });
}

void LeaderboardSystem::GenerateLeaderboard() {
    auto rows = std::make_shared<LeaderboardRows>();
    UserTrophyData* data = TrophyHelper::GetUserData();
    if (!data) {
        engine::Log::Warning("no save: the leaderboard stays empty");
        currentLeaderboard = rows;
        return;
    }
    if (data->leaderboardSeed == 0) data->leaderboardSeed = DrawSeed();
    const int rank = TrophyHelper::GetPlayerRank();
    engine::SeededRandom g(static_cast<uint64_t>(static_cast<int64_t>(data->leaderboardSeed)));

    rows->reserve(kGeneratedRows + 1);
    for (int i = 0; i < kGeneratedRows; ++i) {
        LeaderboardEntry entry;
        int nameSeed = g.Next(0, kSeedEnd);
        entry.nickname = NameGenerator::Generate(nameSeed != 0 ? nameSeed : kZeroNameSeed);
        entry.avatar = TrophyHelper::GenerateAvatar(g.Next(0, kSeedEnd));
        entry.flag = TrophyHelper::GenerateFlag(g.Next(0, kSeedEnd));
        entry.trophy = TrophyHelper::GenerateTrophyViaRank(rank, g.Next(0, kSeedEnd));
        rows->push_back(std::move(entry));
    }
    LeaderboardEntry player;
    player.nickname = TrophyHelper::GetPlayerName();
    player.avatar = TrophyHelper::GetPlayerAvatar();
    player.flag = TrophyHelper::GetPlayerFlag();
    player.trophy = TrophyHelper::GetPlayerTrophy();
    player.isPlayer = true;
    rows->push_back(std::move(player));
    SortLeaderboard(*rows);
    currentLeaderboard = rows;
}

void LeaderboardSystem::OpenAndUpdateLeaderboard() {
    HomeNavigation::OnOpen(kPageName);
    FooterControl::OnShow();
    FooterControl::OnSelect(kPageName);
    OnTab(LeaderboardTabType::Main);

    if (GetPlayerLeaderboardRank() < 0) GenerateLeaderboard();
    int oldIndex = GetPlayerLeaderboardRank();
    if (oldIndex < 0) {
        engine::Log::Warning("the leaderboard has no row of the player: nothing to update");
        return;
    }
    (*currentLeaderboard)[static_cast<size_t>(oldIndex)].trophy = TrophyHelper::GetPlayerTrophy();
    SortLeaderboard(*currentLeaderboard);
    int newIndex = GetPlayerLeaderboardRank();
    RefreshUI();

    LeaderboardMainArgs args;
    args.rankChange = newIndex - oldIndex;
    engine::Ref<LeaderboardSystem> self = this;
    args.doneCallback = [self] {
        if (self) self->CheckRankUp();
    };
    EventManager::TriggerEvent(LeaderboardEvents::EVENT_LEADERBOARD_UPDATE_UI, &args);
}

void LeaderboardSystem::CheckRankUp() {
    if (GetPlayerLeaderboardRank() != 0) return;
    if (RankSystem* ranks = RankSystem::Instance())
        ranks->RankUp();
    else
        engine::Log::Warning("no rank service: the player stands first and the rank stays");
    if (UserTrophyData* data = TrophyHelper::GetUserData()) data->leaderboardSeed = 0;
    GenerateLeaderboard();
    RefreshUI();
}
