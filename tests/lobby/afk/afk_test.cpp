// The idle slot machine: its reels stop in turn on the caller's icons, the award comes after the last one,
// closing resets everything, and the landing holds at any frame rate and random seed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "lobby/afk/ui_afk.h"
#include "lobby/register.h"
#include "meta/register.h"
#include "tests/support/harness.h"
#include "ui/register.h"
#include "ui/shell/ui_main.h"

namespace {

// Builds the idle page alone on a canvas and drives its three reels frame by frame, reading their
// phases and icon positions after each step. Show starts a run with one stop icon per reel, and
// the reels reach Stopped in turn before the award and the button appear. One test skips Show and
// drives a single reel by itself to catch an icon just after it wrapped. Each close goes through
// the same action, which adds to a counter the tests compare.
class AfkTest : public testsupport::EngineTest {
protected:
    // The templates are registered before the page is instantiated from its address. A failed
    // assert here makes gtest skip the test body, so the tests can use afk and reels 0 to 2
    // unchecked.
    void SetUp() override {
        EngineTest::SetUp();
        ui::RegisterTemplates();
        meta::RegisterTemplates();
        lobby::RegisterTemplates();
        engine::GameObject& root = engine::GameObject::CreateUI("UI");
        root.AddComponent<engine::Canvas>();
        engine::GameObject* page = engine::Instantiate(UIMain::PageAddress(UIAfk::kPageName), &root.transform());
        ASSERT_NE(page, nullptr);
        afk = page->GetComponent<UIAfk>();
        ASSERT_EQ(afk->listSlot.size(), 3u);
        testsupport::RunFrames(1);
    }
    AfkSlotMachineArgs Args(std::vector<int> stops) {
        AfkSlotMachineArgs args;
        args.listSelectIndex = std::move(stops);
        args.awardName = "item_coin";
        args.awardNum = 150;
        args.action = [this] { ++closed; };
        return args;
    }
    // Idle does not count as stopped, so this is false both before a run and after a close has
    // reset the reels.
    bool AllStopped() const {
        for (const auto& slot : afk->listSlot)
            if (slot->phase() != AfkSlot::Phase::Stopped) return false;
        return true;
    }
    // Signed distance of the chosen icon from the middle of the view, so callers take its absolute
    // value: in a view 300 high, an icon at 149.95 gives -0.05.
    static float CenterOffset(const AfkSlot& slot) {
        return slot.viewList[slot.selectIndex]->anchoredPosition.y - slot.mainView->rect().height / 2;
    }
    UIAfk* afk = nullptr;
    int closed = 0;
};

TEST_F(AfkTest, ReelsStopInTurnOnTheirIconsThenTheAwardAndTheButtonFadeIn) {
    afk->Show(Args({2, 5, 7}));
    float started = engine::Time::time();
    // -1 means not seen yet, because 0 is a valid time and a valid place in the order.
    float stoppingAt[3] = {-1, -1, -1};
    int stopOrder[3] = {-1, -1, -1};
    int stops = 0;
    bool awardEarly = false;
    // Keeps only the first sighting of each change. Reels that stop in the same frame are numbered
    // by index.
    auto record = [&] {
        for (int i = 0; i < 3; ++i) {
            AfkSlot::Phase phase = afk->listSlot[i]->phase();
            if (stoppingAt[i] < 0 && phase != AfkSlot::Phase::Spin) stoppingAt[i] = engine::Time::time() - started;
            if (stopOrder[i] < 0 && phase == AfkSlot::Phase::Stopped) stopOrder[i] = stops++;
        }
        awardEarly |= afk->listSlot[2]->phase() != AfkSlot::Phase::Stopped &&
                      (afk->award->activeSelf() || afk->btn->gameObject().activeSelf());
    };
    // Sampled before any frame runs: the first reel must leave Spin in Show itself, within 0.001
    // s.
    record();
    while (!AllStopped() && engine::Time::time() - started < 5) {
        testsupport::RunFrames(1);
        record();
    }
    ASSERT_TRUE(AllStopped());
    EXPECT_NEAR(stoppingAt[0], 0, 0.001f);
    // At 60 frames a second one frame is 0.0167 s, so 0.02 allows a change seen one frame late.
    EXPECT_NEAR(stoppingAt[1], 1.0f, 0.02f);
    EXPECT_NEAR(stoppingAt[2], 1.5f, 0.02f);
    EXPECT_EQ(stopOrder[2], 2) << "the last reel stops last";
    EXPECT_FALSE(awardEarly) << "the award waits for the last reel";
    const int expected[3] = {2, 5, 7};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(afk->listSlot[i]->CenteredIcon(), expected[i]) << "reel " << i;
        EXPECT_LE(std::abs(CenterOffset(*afk->listSlot[i])), 0.1f) << "reel " << i;
    }

    testsupport::RunFrames(30);
    EXPECT_FALSE(afk->isStartSlotMachine) << "the third stop request ended the run";
    EXPECT_EQ(afk->award->transform().Find(UIAfk::kAwardTextName)->gameObject().GetComponent<engine::Text>()->text(),
              "x150");
    EXPECT_FLOAT_EQ(afk->award->GetComponent<engine::CanvasGroup>()->alpha(), 1);
    EXPECT_FLOAT_EQ(afk->btn->GetComponent<engine::CanvasGroup>()->alpha(), 1);
    EXPECT_EQ(closed, 0) << "only the close button reports back";
    afk->btn->Press();
    EXPECT_EQ(closed, 1);
    testsupport::RunFrames(20);
    EXPECT_FALSE(afk->gameObject().activeSelf()) << "faded out and hidden";
}

TEST_F(AfkTest, StopIconThatHasJustWrappedComesRoundOnceMoreBeforeTheReelStops) {
    AfkSlot& reel = *afk->listSlot[0];
    const int stop = 3;
    bool stopped = false;
    reel.StartScroll(stop, [&] { stopped = true; });
    auto y = [&] { return reel.viewList[stop]->anchoredPosition.y; };
    float last = y();
    // Icons travel downwards, so y falls until the wrap lifts it; the loop ends right after that
    // frame.
    for (int frame = 0; frame < 300 && y() <= last; ++frame) {
        last = y();
        testsupport::RunFrames(1);
    }
    ASSERT_GT(y(), last) << "the stop icon wrapped in the last frame";
    reel.StartSlowScroll();
    int cruiseWraps = 0;
    last = y();
    while (!stopped && engine::Time::time() < 20) {
        testsupport::RunFrames(1);
        // A rise of more than 1 is a wrap. Rises during EaseOff are left out.
        if (y() > last + 1 && reel.phase() != AfkSlot::Phase::EaseOff) ++cruiseWraps;
        last = y();
    }
    ASSERT_TRUE(stopped);
    // None would mean the reel halted on the icon it had just passed, two that it made a needless
    // extra turn.
    EXPECT_EQ(cruiseWraps, 1);
    EXPECT_EQ(reel.CenteredIcon(), stop);
}

TEST_F(AfkTest, ClosingBeforeTheReelsStopPutsThemBackAndRunsTheActionOnce) {
    // Taken before Show, while the reels are at rest, and later compared exactly.
    std::vector<std::vector<engine::Vec2>> start;
    for (const auto& slot : afk->listSlot) start.push_back(slot->listPosition);
    afk->Show(Args({1, 1, 1}));
    testsupport::RunFrames(40);
    afk->OnClickClose();
    afk->OnClickClose();
    EXPECT_EQ(closed, 1);
    // Long enough for a stop request left over from the closed run to fire and move a reel off
    // Idle.
    testsupport::RunFrames(200);
    for (size_t i = 0; i < afk->listSlot.size(); ++i) {
        const AfkSlot& slot = *afk->listSlot[i];
        EXPECT_EQ(slot.phase(), AfkSlot::Phase::Idle) << "reel " << i;
        for (size_t k = 0; k < slot.viewList.size(); ++k)
            EXPECT_EQ(slot.viewList[k]->anchoredPosition, start[i][k]) << "reel " << i << " icon " << k;
    }
    EXPECT_FALSE(afk->award->activeSelf());
    EXPECT_FALSE(afk->gameObject().activeSelf());
}

TEST_F(AfkTest, SameIconsWhateverTheSeedAndTheFrameRate) {
    struct Case {
        uint64_t seed;
        float dt;
    };
    // The frame limit is six seconds of game time for any step: 24 frames at 0.25, about 360 at
    // 1/60.
    for (const Case& c : {Case{1, 1 / 60.0f}, Case{99, 1 / 60.0f}, Case{7, 1 / 20.0f}, Case{3, 0.25f}}) {
        engine::Random::InitState(c.seed);
        afk->Show(Args({6, 0, 3}));
        ASSERT_TRUE(
            testsupport::RunUntil([&] { return AllStopped(); }, static_cast<int>(6 / c.dt), "reels stop", c.dt));
        const int expected[3] = {6, 0, 3};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(afk->listSlot[i]->CenteredIcon(), expected[i]) << "seed " << c.seed << " dt " << c.dt;
            EXPECT_LE(std::abs(CenterOffset(*afk->listSlot[i])), 0.1f) << "seed " << c.seed << " dt " << c.dt;
        }
        // Closing resets the reels, so the next case does not start from stopped ones.
        afk->OnClickClose();
        testsupport::RunFrames(20);
    }
}

}  // namespace
