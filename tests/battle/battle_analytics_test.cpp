// What the analytics hear of a battle run: one start when the run is ready, with the level and the run's
// properties, and one finish when it ends, won, lost or failed; a room won on the way reports nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/hooks/battle_hooks.h"
#include "battle/run/battle_system.h"
#include "core/data/game_data.h"
#include "lobby/levels/level_system.h"
#include "services/sdk/hub/analytics_manager.h"
#include "tests/battle/battle_fixture.h"

namespace {

using ::testing::ElementsAre;

// Records the analytics start and finish events as short text lines while a battle run is driven
// through its states, then compares the lines. The fixture subscribes in SetUp; Ready loads the
// run and waits for BattleState::Ready, Win declares a room type and calls OnWin, and a defeat or
// failure is called on the battle directly. A won or defeated run reaches its end over some
// frames, so those tests wait for BattleState::End before they read the record.
class BattleAnalyticsTest : public battletest::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        AnalyticsManager::OnGameStartedEvent().Add([this](const GameStartedParameters& p) {
            // A missing level is written as "?", so it shows up as a readable mismatch.
            heard.push_back("start " + p.levelDimension1.value_or("?") + " " +
                            AnalyticsValue(p.eventContextProperties).DefaultText());
        });
        AnalyticsManager::OnGameFinishedEvent().Add([this](const GameFinishedParameters& p) {
            heard.push_back(std::string("finish ") + (p.status ? "won " : "lost ") + std::to_string(int(p.score)));
        });
    }
    bool RunUntilState(BattleState s, int frames, const char* what) {
        return testsupport::RunUntil([&] { return battle().GetState() == s; }, frames, what);
    }
    void Ready() {
        battle().OnLoadingBattle();
        // A failed ASSERT_TRUE ends only this helper, not the calling test, which goes on to its
        // own checks.
        ASSERT_TRUE(RunUntilState(BattleState::Ready, 300, "room 1"));
    }
    void Win(BattleRoomType type) {
        // The room type decides what the win means: in the tests below a Monster room leaves the
        // run going, while a Boss room ends it.
        BattleContext::UpdateBattleData(BattleDataUpdateType::RoomType, BattleRoomData(type, DoorType::Top));
        BattleContext::isEnd = false;
        battle().OnWin();
    }
    std::vector<std::string> heard;
};

TEST_F(BattleAnalyticsTest, TheThirdPropertyIsTheBattleCountAtTheStartAndTheLevelAtTheFinish) {
    std::string finished;
    // The fixture's finish line leaves out the level and the properties, so this test adds a
    // listener of its own.
    AnalyticsManager::OnGameFinishedEvent().Add([&](const GameFinishedParameters& p) {
        finished = p.levelDimension1.value_or("?") + " " + AnalyticsValue(p.eventContextProperties).DefaultText();
    });
    // Level and battle get different values so that the two sources of "progress" can be told
    // apart: 7 in the start, 3 in the finish.
    GameData::userData->userProgress->level = 3;
    GameData::userData->userProgress->battle = 7;
    GameData::userData->userTrophy->rank = 2;
    Ready();
    EXPECT_THAT(heard, ElementsAre(R"(start 3 {"room":1,"trophy_rank":2,"progress":7})"));
    BattleContext::isEnd = false;
    battle().OnDefeat();
    ASSERT_TRUE(RunUntilState(BattleState::End, 120, "the end"));
    testsupport::RunFrames(5);
    EXPECT_EQ(finished, R"(3 {"room":1,"trophy_rank":2,"progress":3})");
}

TEST_F(BattleAnalyticsTest, ARunReportsOneStartAndOneFinishWhateverItWinsOnTheWay) {
    Ready();
    EXPECT_THAT(heard, ElementsAre(R"(start 1 {"room":1,"trophy_rank":0,"progress":0})"));
    ASSERT_TRUE(testsupport::RunUntil([&] { return !battle().cardList->empty() && battle().awaitingPlayer(); }, 300,
                                      "the campfire's cards"));
    Win(BattleRoomType::Monster);
    testsupport::RunFrames(120);  // the doors open, the card chest offers its cards
    ASSERT_NE(battle().GetState(), BattleState::End);
    EXPECT_EQ(heard.size(), 1u) << "a room won on the way is no finish";
    // Jumps straight to room 12 instead of playing the rooms between; the number comes back as the
    // score in "finish won 12".
    BattleContext::battleRoom = 12;
    Win(BattleRoomType::Boss);
    ASSERT_TRUE(RunUntilState(BattleState::End, 120, "the end"));
    // The extra frames give a late or repeated finish the time to show up in the record.
    testsupport::RunFrames(5);
    EXPECT_THAT(heard, ElementsAre(::testing::_, "finish won 12"));
}

TEST_F(BattleAnalyticsTest, ALostRunAndAFailedRunFinishOnceEach) {
    Ready();
    BattleContext::isEnd = false;
    battle().OnDefeat();
    // The second defeat comes before any frame has run, and the record must still hold a single
    // finish line.
    battle().OnDefeat();
    ASSERT_TRUE(RunUntilState(BattleState::End, 120, "the end"));
    testsupport::RunFrames(5);
    EXPECT_THAT(heard, ElementsAre(::testing::_, "finish lost 1"));

    // The second run writes a start line of its own, so the list is emptied to let the same
    // two-element pattern match again.
    heard.clear();
    Ready();
    battle().FailRun("a test stops the run");
    testsupport::RunFrames(5);
    EXPECT_THAT(heard, ElementsAre(::testing::_, "finish lost 1"));
}

}  // namespace
