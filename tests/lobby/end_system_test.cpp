// The end of a battle at the level of its service: what a won or lost run counts into the progress, the
// rewards worked out and kept waiting in the save until the claim, the claim paying once, sums at the 32-bit
// limit, and the row of stamped result nodes.
#include "lobby/end/end_system.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/context/battle_context.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/events/event_manager.h"
#include "core/events/tut_events.h"
#include "core/rules/battle_formula.h"
#include "core/save/game_saver.h"
#include "core/save/user_data_storage.h"
#include "core/save/user_progress.h"
#include "core/save/user_save_data.h"
#include "engine/core/game_object.h"
#include "engine/platform/vibration.h"
#include "engine/task/task.h"
#include "lobby/end/end_events.h"
#include "lobby/end/end_view_node.h"
#include "meta/items/item_system.h"
#include "tests/startup/game_scene_fixture.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs EndSystem on a handful of services with no scene or page, so its results, its save and its
// payment can be checked directly. Finish writes a run into BattleContext, opens the service and
// waits out its delay; the results then wait both in the service and in the save on the disk. From
// there either OnClaim pays them, or Init does when it finds them in a loaded save. GameData and
// BattleContext are static and shared by these steps, so each test sets the values it depends on.
// A second fixture plays the row of result nodes frame by frame, without any of these services.
class EndSystemTest : public testsupport::EngineTest {
protected:
    // The item table and a fresh save come before the services, because Init already looks into
    // the save for a reward that still waits.
    void SetUp() override {
        EngineTest::SetUp();
        dir_.emplace();
        // Loading is asynchronous; RunSync holds the set-up until it is done, so the items are
        // known before a test grants any.
        engine::RunSync(GameData::LoadItemCSV());
        GameData::userData = std::make_shared<UserSaveData>();
        GameData::userData->Init();
        engine::GameObject& services = engine::GameObject::Create("Services");
        services.AddComponent<EventManager>();
        services.AddComponent<GameSaver>();
        services.AddComponent<ItemSystem>();
        end = &services.AddComponent<EndSystem>();
        end->Init();
    }
    // The folder goes last, after the game data and the engine that save into it.
    void TearDown() override {
        GameData::Reset();
        EngineTest::TearDown();
        dir_.reset();
    }

    // Looks the save up at each call, so it follows a test that replaces GameData::userData with
    // the copy read from the disk.
    static UserProgress& Progress() { return *GameData::userData->userProgress; }
    static int Count(const char* item) { return ItemSystem::Instance()->GetItemNum(item); }
    // Overwrites the count rather than adding to it, which lets a loop put it back to a known
    // value.
    static void SetCount(const char* item, int n) {
        GameData::userData->userItem->userItemDict->insert_or_assign(item, n);
    }
    /// The run ends as the battle's end state would end it; runs the service's delay.
    void Finish(bool isWin, int room, int roomMax, int coins) {
        // The fields are set directly, the maximum included, so a case can have 8, 9 or 12 rooms.
        BattleContext::isWin = isWin;
        BattleContext::battleRoom = room;
        BattleContext::BattleRoomMax = roomMax;
        BattleContext::battleCoin = coins;
        end->Open();
        testsupport::RunFrames(110);  // 1.83 s of the 2 s
        EXPECT_FALSE(end->HasUnclaimedResults()) << "nothing is counted before the delay";
        // Up to 30 frames more makes 140 in all, so the results have to arrive between 1.83 s and
        // about 2.33 s. A failed ASSERT leaves only this helper; the test itself goes on.
        ASSERT_TRUE(testsupport::RunUntil([&] { return end->HasUnclaimedResults(); }, 30, "results"));
    }
    template <class T>
    gametest::Recorder<T>& Record(const std::string& key, std::function<void(T*)> onEvent = {}) {
        auto& r = engine::GameObject::Create("Recorder:" + key).AddComponent<gametest::Recorder<T>>();
        // The callback is in place before Listen, so the first event already reaches it.
        r.onEvent = std::move(onEvent);
        r.Listen(key);
        return r;
    }
    /// The save as the disk holds it.
    static std::shared_ptr<UserSaveData> Saved() {
        // Reads the file anew at each call and shares nothing with the save in memory; null when
        // there is no save yet.
        std::optional<std::string> text = UserDataStorage::ReadUserData();
        if (!text) return nullptr;
        return UserDataStorage::FromJsonText(*text).data;
    }

    std::optional<testsupport::TempDir> dir_;
    EndSystem* end = nullptr;
};

TEST_F(EndSystemTest, ResultsCountTheRunAndWaitInTheSaveUntilTheClaim) {
    struct Case {
        const char* what;
        bool isWin;
        int room, roomMax, coins;
        int level, count;
        // One less than the room over one less than the maximum: room 5 of 9 gives 4 / 8 = 0.5,
        // room 1 of 12 gives 0 and the last room gives 1.
        float fill;  // the share of the run's rooms reached, as the coin reward takes it
        // A win adds one to the level and the wins, while the counter stops at 5: from 4 it goes
        // to 5, from 5 it stays. A defeat leaves all three as they were.
        int levelAfter, countAfter, winAfter;
    };
    // Battles 9 and wins 3 before each case.
    const Case cases[] = {
        {"defeat in the first room", false, 1, 12, 30, 5, 2, 0.0f, 5, 2, 3},
        {"defeat in the last room", false, 12, 12, 30, 5, 2, 1.0f, 5, 2, 3},
        {"defeat half way", false, 5, 9, 0, 5, 2, 0.5f, 5, 2, 3},
        {"win with the counter at 4", true, 8, 8, 45, 7, 4, 1.0f, 8, 5, 4},
        {"win with the counter at 5", true, 12, 12, 45, 7, 5, 1.0f, 8, 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserProgress& p = Progress();
        // The cases share one service and one save, so the numbers that the previous case moved
        // are set back first.
        p.level = c.level;
        p.count = c.count;
        p.battle = 9;
        p.win = 3;
        SetCount(ItemNames::COIN, 100);
        SetCount(ItemNames::TROPHY, 50);
        Finish(c.isWin, c.room, c.roomMax, c.coins);

        // The expected value comes from the same formula, so this checks which level, result and
        // share are passed to it, not the formula's own numbers.
        int base = BattleFormula::VictoryReward(c.level, c.isWin, c.fill);
        EXPECT_EQ(end->addCoin, base);
        EXPECT_EQ(end->addUnitCoin, c.coins);
        EXPECT_EQ(end->addAllCoin, base + c.coins);
        EXPECT_EQ(end->isPass, c.isWin);
        // The order counts in the comparisons below: coins first, then trophies. A defeat has no
        // trophy entry at all, rather than one of 0.
        std::vector<RewardArgs> expected = {{ItemNames::COIN, base + c.coins}};
        if (c.isWin) {
            // The level just played, not the one it advanced to.
            EXPECT_EQ(end->addTrophy, BattleFormula::GetTrophy(c.level, base + c.coins));
            expected.push_back({ItemNames::TROPHY, end->addTrophy});
        } else {
            EXPECT_EQ(end->addTrophy, 0);
        }
        EXPECT_EQ(end->listItemObjectArgs, expected);
        EXPECT_EQ(p.battle, 10);
        EXPECT_EQ(p.win, c.winAfter);
        EXPECT_EQ(p.level, c.levelAfter);
        EXPECT_EQ(p.count, c.countAfter);
        // The rate includes the battle just counted: 4 wins of 10 give 0.4 after a win, 3 of 10
        // give 0.3 after a defeat.
        EXPECT_FLOAT_EQ(p.winRate, c.winAfter / 10.0f);

        // Nothing is granted yet, but the save on the disk has the counted battle and the waiting rewards.
        EXPECT_EQ(Count(ItemNames::COIN), 100);
        EXPECT_EQ(Count(ItemNames::TROPHY), 50);
        auto saved = Saved();
        ASSERT_TRUE(saved && saved->userProgress);
        EXPECT_EQ(saved->userProgress->battle, 10);
        EXPECT_EQ(saved->userProgress->level, c.levelAfter);
        ASSERT_TRUE(saved->userProgress->unclaimedReward);
        std::vector<RewardArgs> waiting;
        for (const auto& [item, num] : *saved->userProgress->unclaimedReward) waiting.push_back({item, num});
        EXPECT_EQ(waiting, expected);

        // Needed by the next case as well: Finish expects no results before its delay, which fails
        // while these are still unclaimed.
        end->OnClaim();
    }
}

TEST_F(EndSystemTest, TheTrophiesComeFromTheLevelPlayedEvenWhereTheNextLevelWouldGiveOthers) {
    // A collected count at which the level played and the level after it give different trophies.
    const int level = 6;
    // The share is 1 because the run below ends in room 12 of 12.
    int base = BattleFormula::VictoryReward(level, true, 1);
    // Below zero means not found. The search stops at the first count that tells the two levels
    // apart, and the ASSERT after it fails if there is none below 20000.
    int coins = -1;
    for (int c = 0; c < 20000 && coins < 0; c += 5)
        if (BattleFormula::GetTrophy(level, base + c) != BattleFormula::GetTrophy(level + 1, base + c)) coins = c;
    ASSERT_GE(coins, 0);
    Progress().level = level;
    Finish(true, 12, 12, coins);
    EXPECT_EQ(end->addTrophy, BattleFormula::GetTrophy(level, base + coins));
    EXPECT_EQ(Progress().level, level + 1);
}

TEST_F(EndSystemTest, TheClaimPaysOnceClearsTheWaitingRewardAndClosesThePage) {
    auto& closes = Record<EndArgs>(EndEvents::EVENT_END_CLOSE_UI);
    std::vector<TutType> tutorial;
    Record<TutTriggerArgs>(TutEvents::EVENT_ON_TUT_TRIGGER, [&](TutTriggerArgs* a) { tutorial.push_back(a->tutType); });
    Progress().level = 3;
    SetCount(ItemNames::COIN, 10);
    Finish(true, 12, 12, 77);
    int coins = end->addAllCoin, trophies = end->addTrophy;
    // With no trophies, a claim paid twice would leave the trophy count unchanged and go
    // unnoticed.
    ASSERT_GT(trophies, 0);

    // Listens only from here, so the warning it finds comes from the claims and not from the
    // battle's end.
    testsupport::LogRecorder log;
    end->OnClaim();
    end->OnClaim();  // a double click
    EXPECT_EQ(Count(ItemNames::COIN), 10 + coins);
    EXPECT_EQ(Count(ItemNames::TROPHY), trophies);
    EXPECT_FALSE(end->HasUnclaimedResults());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no results wait to be claimed"));
    EXPECT_EQ(closes.count, 2) << "the second press only closes the page";
    // One trigger for two presses: the second claim closes the page but does not repeat the
    // tutorial step.
    EXPECT_EQ(tutorial, std::vector<TutType>{TutType::Tut6});
    auto saved = Saved();
    ASSERT_TRUE(saved && saved->userProgress);
    EXPECT_FALSE(saved->userProgress->unclaimedReward && !saved->userProgress->unclaimedReward->empty());
    EXPECT_EQ((*saved->userItem->userItemDict)[ItemNames::COIN], 10 + coins);

    // A new start finds nothing waiting: nothing is paid twice.
    EXPECT_FALSE(EndSystem::GrantUnclaimedReward());
    EXPECT_EQ(Count(ItemNames::COIN), 10 + coins);
}

TEST_F(EndSystemTest, SumsStopAtThe32BitLimitInsteadOfWrapping) {
    // Level 250 rewards more coins than 32 bits hold; the collected coins add to that.
    Progress().level = 250;
    // Only 5 below the limit. Adding a reward of INT_MAX in plain 32-bit arithmetic would wrap to
    // -7.
    SetCount(ItemNames::COIN, INT_MAX - 5);
    SetCount(ItemNames::TROPHY, INT_MAX - 1);
    // The collected coins are nearly at the limit themselves, so the sum with the base reward
    // overflows before the claim adds anything to the player's count.
    Finish(true, 12, 12, INT_MAX - 10);
    EXPECT_EQ(end->addCoin, INT_MAX);
    EXPECT_EQ(end->addAllCoin, INT_MAX);
    end->OnClaim();
    EXPECT_EQ(Count(ItemNames::COIN), INT_MAX);
    EXPECT_EQ(Count(ItemNames::TROPHY), INT_MAX);
}

TEST_F(EndSystemTest, AWaitingRewardIsPaidByTheNextStartAndOnlyOnce) {
    Progress().level = 4;
    Finish(true, 12, 12, 20);
    // Copied, because Init drops the service's results further down.
    int coins = end->addAllCoin, trophies = end->addTrophy;
    // The game ends here, on the results. The next start reads the save from the disk.
    GameData::userData = Saved();
    ASSERT_TRUE(GameData::userData);
    // The save holds the reward as waiting only; its coins are not in the item counts yet.
    EXPECT_EQ(Count(ItemNames::COIN), 0);
    // The same service is initialised again in place of a new start. It finds the waiting reward
    // in the loaded save and pays it.
    end->Init();
    EXPECT_EQ(Count(ItemNames::COIN), coins);
    EXPECT_EQ(Count(ItemNames::TROPHY), trophies);
    EXPECT_FALSE(end->HasUnclaimedResults()) << "the old results cannot be claimed again";
    end->OnClaim();
    EXPECT_EQ(Count(ItemNames::COIN), coins);
    // Loaded from the disk a second time, so the next check fails if the payment had stayed in
    // memory only.
    GameData::userData = Saved();
    end->Init();
    EXPECT_EQ(Count(ItemNames::COIN), coins) << "the payment was saved with the waiting reward cleared";
}

// ---------------------------------------------------------------- the node row

class EndViewNodeTest : public testsupport::EngineTest {};

// Frames are counted at 60 a second. The row is played up to index 2: nodes 0 and 1 get the tick,
// node 2 the cross, and each takes one second.
TEST_F(EndViewNodeTest, NodesAreStampedASecondApartAndPassedSegmentsLight) {
    engine::GameObject& root = engine::GameObject::Create("Row");
    auto& row = root.AddComponent<EndViewNode>();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& node = engine::GameObject::Create("Node" + std::to_string(i), &root.transform());
        auto& slot = node.AddComponent<EndViewNodeSlot>();
        slot.objtick = &engine::GameObject::Create("Tick", &node.transform());
        slot.objOut = &engine::GameObject::Create("Out", &node.transform());
        row.nodeList.push_back(&slot);
    }
    // Three nodes have two segments between them. They start hidden, so that a segment seen active
    // was turned on by SetData.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& fill = engine::GameObject::Create("Fill" + std::to_string(i), &root.transform());
        engine::GameObject::Create(EndViewNode::kLitChild, &fill.transform());
        fill.SetActive(false);
        row.fillList.push_back(&fill.transform());
    }
    // The record is kept outside the row, so vibrations from before would spoil the counts below.
    engine::Vibration::ClearRecorded();

    // Runs up to its first wait at once: the checks that follow see the first node without a frame
    // having passed. The task is kept to ask later whether it has finished.
    engine::Task<> play = row.SetData(2);
    auto tick = [&](int i) { return row.nodeList[static_cast<size_t>(i)]->objtick->activeSelf(); };
    auto cross = [&](int i) { return row.nodeList[static_cast<size_t>(i)]->objOut->activeSelf(); };
    auto lit = [&](int i) {
        return row.fillList[static_cast<size_t>(i)]->Find(EndViewNode::kLitChild)->gameObject().activeSelf();
    };
    EXPECT_TRUE(row.fillList[0]->gameObject().activeSelf());
    EXPECT_TRUE(tick(0));
    EXPECT_FALSE(cross(0));
    EXPECT_FALSE(tick(1) || cross(1)) << "the next node waits its second";
    EXPECT_FLOAT_EQ(row.nodeList[0]->objtick->transform().localScale().x, 1.5f) << "the stamp starts large";
    testsupport::RunFrames(15);  // 0.25 s: landed
    EXPECT_EQ(engine::Vibration::recorded().size(), 1u);
    // 65 frames so far, about 1.08 s: the second node is stamped and the first segment lit.
    testsupport::RunFrames(50);  // past the second
    EXPECT_NEAR(row.nodeList[0]->objtick->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(lit(0));
    EXPECT_TRUE(tick(1));
    // 125 frames, about 2.08 s: the last node has its cross and the second segment is lit.
    testsupport::RunFrames(60);
    EXPECT_TRUE(lit(1));
    EXPECT_TRUE(cross(2));
    EXPECT_FALSE(tick(2));
    EXPECT_FALSE(play.IsCompleted()) << "the last node has its wait too";
    // 187 frames, about 3.12 s, which is past the third node's wait.
    testsupport::RunFrames(62);
    EXPECT_TRUE(play.IsCompleted());
    // One vibration for each node, the crossed one included.
    EXPECT_EQ(engine::Vibration::recorded().size(), 3u);
}

}  // namespace
