// Rewards: the grant before the view, the reward page and its one second of blocking on real time, the
// callback on close, the views that show nothing, chest rolls and reward texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/rewards/ui_reward.h"
#include "tests/meta/meta_fixture.h"
#include "tests/support/log_recorder.h"
#include "tests/support/ui_driver.h"
#include "ui/shell/ui_main.h"

namespace {

using ::testing::ElementsAre;

// Every helper looks the page up again by its path instead of keeping a pointer, because the page
// does not exist before the first overlay request and changes its parent when it closes.
class RewardSystemTest : public metatest::MetaTest {
protected:
    /// The reward page, shown or parked.
    UIReward* Page() const {
        // A shown page hangs under GroupOverlay and a closed one under GroupInactive. The second
        // lookup keeps Page() usable after a close, so null means that no page has been created.
        engine::GameObject* go = testsupport::FindPath("UI/GroupOverlay/UIReward");
        if (!go) go = testsupport::FindPath("UI/GroupInactive/UIReward");
        return go ? go->GetComponent<UIReward>() : nullptr;
    }
    // Returns the texts of the active cells in child order, which the tests compare with the order
    // of the request. Inactive children are skipped. Page() must not be null here.
    std::vector<std::string> CellNumbers() const {
        std::vector<std::string> numbers;
        for (engine::Transform* cell : Page()->container->children())
            if (cell->gameObject().activeSelf())
                numbers.push_back(cell->gameObject().GetComponent<RewardViewSlot>()->textNum->text());
        return numbers;
    }
    // True only while the blocker is active and the continue prompt is still hidden. It
    // dereferences the page, so callers first wait until Page() is not null.
    bool Blocked() const { return Page()->objBlock->activeSelf() && !Page()->objTextContinue->activeSelf(); }
};

TEST_F(RewardSystemTest, OverlayGrantsAtOnceShowsTheRewardsAndClosesIntoTheCallback) {
    int called = 0;
    rewards->OnReward({{ItemNames::COIN, 150}, {ItemNames::GEM, 3}}, RewardViewType::Overlay, [&] { ++called; });
    EXPECT_EQ(Coins(), 150) << "granted before the page exists";
    EXPECT_EQ(items->GetItemNum(ItemNames::GEM), 3);
    ASSERT_TRUE(testsupport::RunUntil([&] { return Page() != nullptr; }, 60, "reward page open"));
    testsupport::RunFrames(1);
    EXPECT_THAT(CellNumbers(), ElementsAre("150", "3"));
    EXPECT_EQ(audio->sfxInstanceCount[UIReward::kRewardSfx], 1) << "the page opens with its sound";
    EXPECT_TRUE(Blocked());

    // The player taps at once: the blocker takes it, nothing closes.
    testsupport::TapAt({540, 960});
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(Page()->gameObject().activeInHierarchy());

    // At 60 frames a second these frames, with the one run above, pass the one-second block.
    testsupport::RunFrames(60);
    EXPECT_FALSE(Blocked()) << "the prompt shows after one second";
    testsupport::TapAt({540, 960});
    // No frame runs between the tap and this check, so the callback has to run inside the close
    // itself.
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(Page()->gameObject().activeInHierarchy()) << "parked";
}

TEST_F(RewardSystemTest, APausedGameStillLiftsTheBlockerAfterOneSecondOfRealTime) {
    // With a scale of zero no game time passes, so a blocker timed in game time would stay up for
    // good.
    engine::Time::SetTimeScale(0);
    rewards->OnReward({{ItemNames::COIN, 5}});
    ASSERT_TRUE(testsupport::RunUntil([&] { return Page() != nullptr; }, 60, "reward page open"));
    // 50 frames are about 0.83 s, still inside the block. The 15 that follow make about 1.08 s.
    testsupport::RunFrames(50);
    EXPECT_TRUE(Blocked()) << "not before the second is over";
    testsupport::RunFrames(15);
    EXPECT_FALSE(Blocked());
}

TEST_F(RewardSystemTest, ReopeningReplacesTheCellsAndAnUnknownItemShowsWithoutBeingGranted) {
    testsupport::LogRecorder log;
    rewards->OnReward({{ItemNames::COIN, 1}, {ItemNames::GEM, 2}, {ItemNames::ENERGY, 3}});
    ASSERT_TRUE(testsupport::RunUntil([&] { return Page() != nullptr; }, 60, "reward page open"));
    // Half a second in, the first block is still running when the second request arrives, so its
    // timer must not lift the blocker for the new cells.
    testsupport::RunFrames(30);
    rewards->OnReward({{"item_nothing", 9}, {ItemNames::COIN, 4}});
    testsupport::RunFrames(2);
    EXPECT_THAT(CellNumbers(), ElementsAre("9", "4"));
    testsupport::RunFrames(40);  // 1.2 s after the first request, 0.7 s after the second
    EXPECT_TRUE(Blocked()) << "a full second after the latest cells";
    // 2 + 40 + 25 frames are about 1.1 s after the second request, just past its own second.
    testsupport::RunFrames(25);
    EXPECT_FALSE(Blocked());
    // One coin comes from the first request and four from the second. The unknown item stands
    // before those four and must not end the granting loop.
    EXPECT_EQ(Coins(), 5) << "the rest of the list is granted";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "item_nothing"));
    EXPECT_EQ(UIReward::FrameSpriteName("item_nothing"), "reward_frame_common");
    EXPECT_EQ(UIReward::FrameSpriteName(ItemNames::TROPHY), "reward_frame_epic");
}

TEST_F(RewardSystemTest, AnEmptyListStillOpensThePageAndCallsBackOnClose) {
    int called = 0;
    rewards->OnReward({}, RewardViewType::Overlay, [&] { ++called; });
    // The limit of 90 frames covers both opening the page and its second of blocking. The null
    // check has to come first, since Blocked() dereferences the page.
    ASSERT_TRUE(testsupport::RunUntil([&] { return Page() != nullptr && !Blocked(); }, 90, "prompt shown"));
    EXPECT_TRUE(CellNumbers().empty());
    Page()->OnClose();
    // The second close finds a page that is already closed and must not run the callback again.
    Page()->OnClose();
    EXPECT_EQ(called, 1);
}

TEST_F(RewardSystemTest, NoViewGrantsWithoutCallbackAndAFlightWithoutEffectLayerCallsBackAtOnce) {
    int none = 0, flown = 0;
    rewards->OnReward({{ItemNames::COIN, 7}}, RewardViewType::None, [&] { ++none; });
    rewards->OnReward({{ItemNames::COIN, 3}}, RewardViewType::Flyer, [&] { ++flown; });
    // 90 frames are more than the 60 the other tests allow for opening, so a page requested by
    // either call would exist by now. The coins add up to 7 + 3 = 10.
    testsupport::RunFrames(90);
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(none, 0);
    EXPECT_EQ(flown, 1);
    EXPECT_EQ(Page(), nullptr);
}

TEST_F(RewardSystemTest, APageThatCannotOpenStillRunsTheCallback) {
    // Without its template the page cannot be created. The callback must run all the same, or a
    // caller that waits for it would never go on.
    engine::Templates::Unregister(UIMain::PageAddress(UIReward::kPageName));
    int called = 0;
    rewards->OnReward({{ItemNames::COIN, 2}}, RewardViewType::Overlay, [&] { ++called; });
    testsupport::RunFrames(5);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Coins(), 2);
}

TEST_F(RewardSystemTest, ChestsRollWithinTheirRangesAndGrantOnThePage) {
    // The upper bound is exclusive, so 5 to 6 can only give 5. Equal bounds give that number
    // instead of failing on an empty range.
    std::vector<RewardArgs> fixed = RewardSystem::GetRandomReward({{ItemNames::COIN, 5, 6}, {ItemNames::GEM, 5, 5}});
    EXPECT_THAT(fixed, ElementsAre(RewardArgs{ItemNames::COIN, 5}, RewardArgs{ItemNames::GEM, 5}));

    // The roll is random, so only its limits are checked, and directly after the call: the grant
    // does not wait for the page.
    rewards->OnOpenChest(ChestNames::CHEST_LEVEL1);  // coins 100..200, gems 2..5
    EXPECT_GE(Coins(), 100);
    EXPECT_LE(Coins(), 200);
    EXPECT_GE(items->GetItemNum(ItemNames::GEM), 2);
    EXPECT_LE(items->GetItemNum(ItemNames::GEM), 5);
    ASSERT_TRUE(testsupport::RunUntil([&] { return Page() != nullptr; }, 60, "reward page open"));

    // An unknown chest opens nothing to close, so its callback has to run before the call returns.
    int called = 0;
    rewards->OnOpenChest("chest_nothing", [&] { ++called; });
    EXPECT_EQ(called, 1);
}

TEST(RewardTexts, ParseAsItemAndCountOrFail) {
    // A sign is accepted and a third field is ignored. A missing count, trailing letters, a
    // leading space or a number too large for an int makes the whole text fail.
    struct Case {
        const char* text;
        std::optional<RewardArgs> parsed;
    } cases[] = {
        {"item_coin:150", RewardArgs{"item_coin", 150}},
        {"item_gem:+3", RewardArgs{"item_gem", 3}},
        {"item_gem:-2", RewardArgs{"item_gem", -2}},
        {"item_coin:150:7", RewardArgs{"item_coin", 150}},
        {"item_coin", std::nullopt},
        {"item_coin:", std::nullopt},
        {"item_coin:12x", std::nullopt},
        {"item_coin: 12", std::nullopt},
        {"item_coin:99999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RewardSystem::ConvertRewardStreamToArgs(c.text), c.parsed);
    }
    EXPECT_EQ(RewardSystem::ConverRewardStreamToRewardArgsList({"item_coin:1", "item_gem:2"}),
              (std::vector<RewardArgs>{{"item_coin", 1}, {"item_gem", 2}}));
    // One bad entry fails the whole list. The good entry before it is not returned on its own.
    EXPECT_EQ(RewardSystem::ConverRewardStreamToRewardArgsList({"item_coin:1", "broken"}), std::nullopt);
}

}  // namespace
