// The autoplay's player in the started game: a short seeded game played through the screen leaves a save
// that says what its summary says, and each kind of stall ends the game naming the page on screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/autoplay/game_summary.h"
#include "app/autoplay/screen.h"
#include "app/autoplay/screen_player.h"
#include "battle/run/battle_system.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/flow/speed_type.h"
#include "core/flow/startup_save.h"
#include "core/save/user_save_data.h"
#include "core/save/user_trophy_data.h"
#include "engine/platform/application.h"
#include "engine/platform/paths.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/popups/message_manager.h"
#include "startup/startup_report.h"
#include "tests/startup/game_scene_fixture.h"
#include "ui/common/ui_build.h"
#include "ui/shell/ui_main.h"

namespace {

class AutoplayTest : public gametest::GameSceneTest {
protected:
    void Start() {
        static std::FILE* quiet = std::fopen("/dev/null", "w");
        ASSERT_EQ(game::RunHeadlessStartup(1200, quiet), 0);
    }
    autoplay::ScreenPlayer& Install(int battles, int visitsPerStay = 1) {
        autoplay::ScreenPlayer::Options o;
        o.seed = 4;
        o.battles = battles;
        o.visitsPerStay = visitsPerStay;
        o.out = nullptr;
        o.quitWhenDone = false;
        player_ = &autoplay::ScreenPlayer::Install(o);
        return *player_;
    }
    /// Runs until the player is done; false after `maxFrames`.
    bool RunToEnd(int maxFrames) {
        for (int i = 0; i < maxFrames && player_ && !player_->done(); ++i) engine::Step(1.0f / 60);
        return player_ && player_->done();
    }
    engine::Ref<autoplay::ScreenPlayer> player_;
};

TEST_F(AutoplayTest, TheFirstStartAndTwoBattlesThroughTheScreenLeaveTheSaveTheSummaryReads) {
    Start();
    // A first start may go straight into the tutorial's battle: the player plays it before its two.
    BattleSystem* battle = BattleSystem::Instance();
    int tutorial = battle && battle->GetState() != BattleState::None ? 1 : 0;
    Install(2);
    ASSERT_TRUE(RunToEnd(60 * 60 * 20)) << "the battles within 20 minutes of game time";
    ASSERT_EQ(player_->failure(), "");
    const autoplay::RunReport& report = player_->report();
    EXPECT_EQ(report.battlesEnded(), 2 + tutorial);
    EXPECT_THAT(player_->pagesSeen(),
                ::testing::IsSupersetOf({"Home-Lobby", "Home-UnitSelector", "Battle-CardOffer", "Battle-Hand"}));
    autoplay::GameSummary summary = autoplay::ReadGameSummary(report.battlesWon(), report.battlesLost(),
                                                              player_->upgrades(), report.chestsOpened(),
                                                              report.startRank());
    EXPECT_GE(summary.level, 1);
    EXPECT_GE(summary.units, 3);

    // The save on disk, as the next start would read it, holds what the summary says.
    std::ifstream file(engine::Paths::persistentDataPath() + "/save/userdata.json");
    ASSERT_TRUE(file.good()) << "the formation changes and the battles saved the game";
    nlohmann::json save = nlohmann::json::parse(file);
    EXPECT_EQ(save["userProgress"]["level"].get<int>(), summary.level);
    EXPECT_EQ(save["userUnit"]["unitDict"].size(), static_cast<size_t>(summary.units));
    const auto& items = save["userItem"]["userItemDict"];
    auto item = [&items](const char* name) { return items.contains(name) ? items[name].get<long long>() : 0LL; };
    EXPECT_EQ(item(ItemNames::COIN), summary.coins);
    EXPECT_EQ(item(ItemNames::TROPHY), summary.trophies);
    EXPECT_EQ(save["userTrophy"]["rank"].get<int>(), summary.rank);
    EXPECT_EQ(save["userTalent"]["talentLevel"].get<int>(), summary.talents);
    int claimed = 0;
    if (save["userAward"]["awardDict"].is_object())
        for (const auto& [rank, slots] : save["userAward"]["awardDict"].items()) claimed += static_cast<int>(slots.size());
    EXPECT_EQ(claimed, summary.awards);
    // The rank-ups are the ranks the save gained in this game, and the line says what the counts say.
    EXPECT_EQ(save["userTrophy"]["rank"].get<int>() - report.startRank(), summary.rankUps);
    EXPECT_THAT(autoplay::FormatGameSummary(summary),
                ::testing::EndsWith(fmt::format("awards {}, chests {}, rank-ups {}", summary.awards, summary.chests,
                                                summary.rankUps)));

    // Every other door is taken by a tap on its arrow in the room, and each such tap takes its door.
    int byArrow = 0;
    for (const std::string& line : player_->lines()) {
        if (!line.starts_with("room ")) continue;
        byArrow += line.find("door by its arrow") != std::string::npos ? 1 : 0;
        EXPECT_EQ(line.find("arrow missed"), std::string::npos) << line;
    }
    EXPECT_GE(byArrow, 2);

    // Each of the two runs was paused once in its first fight and resumed from the popup; the speed button
    // was left alone.
    std::vector<std::string> pauses;
    for (const std::string& line : player_->lines())
        if (line.starts_with("pause")) pauses.push_back(line);
    EXPECT_THAT(pauses, ::testing::ElementsAre("pause: Paused, resumed", "pause: Paused, resumed"));
    EXPECT_EQ(StartupSave::GameSpeed(), static_cast<int>(SpeedType::x1));

    // The card page: the player's level-ups are in the save (the tutorial's own may come on top).
    EXPECT_THAT(player_->pagesSeen(), ::testing::Contains("Home-Card"));
    EXPECT_GT(player_->upgrades(), 0);
    int levelsGained = 0;
    for (const auto& [name, unit] : save["userUnit"]["unitDict"].items()) levelsGained += unit["level"].get<int>() - 1;
    EXPECT_GE(levelsGained, player_->upgrades());
}

TEST_F(AutoplayTest, BetweenTwoBattlesThePlayerLooksAroundTheHomeScreenAndLeavesItsFormationAsItWas) {
    Start();
    // A rank reached and not claimed yet: the rank road's visit claims its node.
    GameData::userData->userTrophy->rank = 1;
    GameData::userData->userTrophy->listRankNodeClaimed->assign({1, 0});
    // Every visit in the one stay between the two battles.
    Install(2, 100);
    ASSERT_TRUE(RunToEnd(60 * 60 * 20)) << "the battles and the visits within 20 minutes of game time";
    ASSERT_EQ(player_->failure(), "");
    EXPECT_THAT(player_->visited(),
                ::testing::ElementsAre("leaderboard", "settings", "shop", "tower", "profile", "formation card",
                                       "rank road"));
    EXPECT_THAT(player_->pagesSeen(),
                ::testing::IsSupersetOf({"Home-Leaderboard", "Setting", "Home-Shop", "Profile", "Rank", "Reward"}));
    // A line per visit, each saying what it saw; none given up, and the card taken off the grid went back.
    std::vector<std::string> visits;
    for (const std::string& line : player_->lines())
        if (line.starts_with("visit ")) visits.push_back(line);
    ASSERT_EQ(visits.size(), 7u) << ::testing::PrintToString(visits);
    EXPECT_EQ(visits[0], "visit leaderboard: Home-Leaderboard");
    EXPECT_EQ(visits[1], "visit settings: Setting");
    EXPECT_THAT(visits[2], ::testing::StartsWith("visit shop: Home-Shop"));
    EXPECT_EQ(visits[3], "visit tower: tip");
    EXPECT_EQ(visits[4], "visit profile: Profile");
    EXPECT_THAT(visits[5], ::testing::MatchesRegex(
                               "visit formation card: [a-z_]+, Switch closed unchanged, removed and put back"));
    EXPECT_EQ(visits[6], "visit rank road: Rank, claimed STONE");
    EXPECT_EQ(*GameData::userData->userTrophy->listRankNodeClaimed, (std::vector<int>{1, 1}));
    // The second battle was played after them: every visit ended back at the lobby.
    EXPECT_EQ(player_->battlesFinished(), 2);
}

// A look remembers what each object carries between looks: a button whose component goes, comes back or is
// switched off shows as it is now, and its label reads the text of now.
TEST_F(AutoplayTest, ALookSeesEachButtonAsItIsNowThoughItRemembersTheObjectsBetweenLooks) {
    Start();
    engine::Transform* layer = UIMain::Instance()->Layer(UIMain::kLayerDebug);
    ASSERT_NE(layer, nullptr);
    engine::GameObject& probe = ui::Box(layer->gameObject(), "ProbeButton", {0, 0}, {300, 300});
    ui::Panel(probe, "", engine::Color::white(), /*raycastTarget=*/true);
    engine::Text& label = ui::Label(probe, "Text", "One", 40);
    ui::MakeButton(probe);
    engine::Step(1.0f / 60);
    auto seen = [] {
        autoplay::Screen screen;
        const autoplay::ScreenButton* b = screen.Button("ProbeButton");
        return b ? fmt::format("{} \"{}\"", b->path, b->label) : std::string("none");
    };
    const std::string path = std::string(UIMain::kLayerDebug) + "/ProbeButton";
    EXPECT_EQ(seen(), path + " \"One\"");
    label.SetText("Two");
    EXPECT_EQ(seen(), path + " \"Two\"");
    engine::Object::DestroyImmediate(probe.GetComponent<engine::Button>());
    EXPECT_EQ(seen(), "none") << "the button component is gone";
    engine::Button& again = ui::MakeButton(probe);
    EXPECT_EQ(seen(), path + " \"Two\"") << "a new button component on the same object";
    again.SetEnabled(false);
    EXPECT_EQ(seen(), "none") << "a switched-off button takes no tap";
}

struct StallCase {
    const char* what;
    std::function<void()> makeStall;
    const char* page;
    const char* reason;
};

class AutoplayStallTest : public AutoplayTest, public ::testing::WithParamInterface<StallCase> {};

TEST_P(AutoplayStallTest, EndsTheGameNamingThePageOnScreen) {
    const StallCase& c = GetParam();
    Start();
    c.makeStall();
    autoplay::ScreenPlayer& player = Install(1);
    ASSERT_TRUE(RunToEnd(60 * 90)) << c.what;
    EXPECT_EQ(player.exitCode(), autoplay::ScreenPlayer::kStalledExitCode);
    EXPECT_THAT(player.failure(), ::testing::HasSubstr(std::string("on page ") + c.page));
    EXPECT_THAT(player.failure(), ::testing::HasSubstr(c.reason));
    EXPECT_THAT(player.report().lines().back(), ::testing::HasSubstr(c.page)) << "the run's last line names it";
}

INSTANTIATE_TEST_SUITE_P(
    Stalls, AutoplayStallTest,
    ::testing::Values(StallCase{"a loading dialog that never closes", [] { MessageManager::Instance()->OnLoading(); },
                                "MsgLoading", "nothing moved on for 60 s"},
                      StallCase{"a failure message",
                                [] { MessageManager::Instance()->OnGenericMessage(MessageManager::TEXT_IAP_FAILED); },
                                "MsgGeneric", "an error dialog says"},
                      StallCase{"a page without a button",
                                [] {
                                    engine::Transform* group = UIMain::Instance()->Layer(UIMain::kGroupActive);
                                    engine::GameObject& page = engine::GameObject::CreateUI("UIEmptyPage", group);
                                    ui::Stretch(page, 0);
                                    ui::Panel(page, "", engine::Color::FromBytes(20, 20, 30), /*raycastTarget=*/true);
                                },
                                "UIEmptyPage", "nothing to tap"}),
    [](const ::testing::TestParamInfo<StallCase>& info) { return std::string(info.param.page); });

}  // namespace
