// The players-found counter: its draws and waits step by step on a fake clock and random source, and the
// real one on real time: it always ends on 32 of 32 shortly after its limit, also while the game is paused,
// and a superseded or disabled count never calls back.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "competition/match/match_view_find.h"
#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "tests/support/harness.h"

namespace {

/// A clock that moves only by the waits asked of it, and scripted draws (the lowest value when the script
/// is out; Value() gives 1, no hesitation, when its script is out).
class FakeSource : public FindCounterSource {
public:
    double now = 100;
    std::deque<int> ranges;
    std::deque<float> values;
    std::vector<std::pair<int, int>> rangeCalls;
    std::vector<int> waits;
    /// The counter's text at each wait.
    std::vector<std::string> shownAtWait;
    engine::Text* text = nullptr;

    double Now() override { return now; }
    engine::Task<> WaitMs(int milliseconds, engine::CancellationToken token) override {
        token.ThrowIfCancellationRequested();
        waits.push_back(milliseconds);
        if (text) shownAtWait.push_back(text->text());
        now += milliseconds / 1000.0;
        co_return;
    }
    int Range(int min, int maxExclusive) override {
        rangeCalls.emplace_back(min, maxExclusive);
        int v = min;
        if (!ranges.empty()) {
            v = ranges.front();
            ranges.pop_front();
        }
        EXPECT_GE(v, min);
        EXPECT_LT(v, maxExclusive);
        return v;
    }
    float Value() override {
        if (values.empty()) return 1;
        float v = values.front();
        values.pop_front();
        return v;
    }
};

class MatchViewFindTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject::Create("Bus").AddComponent<EventManager>();
        engine::RunSync(Localization::Load("en"));
        auto& ui = testsupport::MakeScreenCanvas();
        {
            engine::BuildScope scope;
            find = &BuildMatchViewFind(engine::GameObject::CreateUI("Find", &ui.transform()));
        }
        fake = std::make_shared<FakeSource>();
        fake->text = find->text_count.get();
        testsupport::RunFrames(1);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
    std::string Shown() const { return find->text_count->text(); }

    MatchViewFind* find = nullptr;
    std::shared_ptr<FakeSource> fake;
    int calls = 0;
};

TEST_F(MatchViewFindTest, TheStepFormulasFollowTheCountAndTheTimeGone) {
    const std::pair<int, int> largest[] = {{1, 8}, {4, 8}, {5, 7}, {10, 6}, {25, 3}, {29, 3}, {30, 2}, {31, 2}};
    for (auto [count, step] : largest) EXPECT_EQ(MatchViewFind::LargestStep(count), step) << count;
    EXPECT_EQ(MatchViewFind::StepCap(10, 0), 1);
    EXPECT_EQ(MatchViewFind::StepCap(10, 0.01f), 2) << "once any time has passed the cap is at least 2";
    EXPECT_EQ(MatchViewFind::StepCap(30, 0.01f), 2);
    EXPECT_EQ(MatchViewFind::StepCap(10, 1), 6) << "near the limit at 10";
    EXPECT_EQ(MatchViewFind::StepCap(30, 1), 2) << "at 30 it stays 2";
    EXPECT_EQ(MatchViewFind::StepCap(4, 0.5f), 5);
    // Waits of 100 ms up to 99 + count / 32 x 400 ms, the product's halves going to the even neighbour.
    EXPECT_EQ(MatchViewFind::StepWaitEnd(1), 112);   // 12.5 -> 12: 100..111
    EXPECT_EQ(MatchViewFind::StepWaitEnd(3), 138);   // 37.5 -> 38
    EXPECT_EQ(MatchViewFind::StepWaitEnd(31), 488);  // 387.5 -> 388: 100..487
    EXPECT_EQ(MatchViewFind::StepWaitEnd(16), 300);
}

TEST_F(MatchViewFindTest, ALateStartPausesBeforeCountingAndEachStepDrawsWithinItsCap) {
    // A start of 30: 300..699 ms first; then a step wait, a step of 2 to 32, a hesitation, the near-end wait.
    find->source = fake;
    fake->ranges = {30, 450, 120, 2, 250, 350};
    fake->values = {0.1f};
    find->SetData({}, 2, [this] { ++calls; });
    EXPECT_EQ(calls, 1);
    ASSERT_GE(fake->rangeCalls.size(), 6u);
    EXPECT_EQ(fake->rangeCalls[0], (std::pair{1, 31}));
    EXPECT_EQ(fake->rangeCalls[1], (std::pair{300, 700}));
    EXPECT_EQ(fake->rangeCalls[2], (std::pair{100, MatchViewFind::StepWaitEnd(30)}));
    // 0.57 s of 2 gone: cap = ceil(1 + 1 x 0.285) = 2.
    EXPECT_EQ(fake->rangeCalls[3], (std::pair{1, 3}));
    EXPECT_EQ(fake->rangeCalls[4], (std::pair{200, 600}));  // the hesitation: 0.1 < 0.3 + 0.4
    EXPECT_EQ(fake->rangeCalls[5], (std::pair{300, 700}));  // at 29 and more with over 30 % left
    EXPECT_EQ(fake->waits, (std::vector<int>{450, 120, 250, 350}));
    EXPECT_EQ(fake->shownAtWait, (std::vector<std::string>{"30/32", "30/32", "32/32", "32/32"}));
    EXPECT_EQ(Shown(), "32/32");

    // A start of 20 goes straight to its first step.
    auto early = std::make_shared<FakeSource>();
    find->source = early;
    early->ranges = {20};
    find->SetData({}, 2, [this] { ++calls; });
    EXPECT_EQ(early->rangeCalls[1], (std::pair{100, MatchViewFind::StepWaitEnd(20)}));
    EXPECT_EQ(calls, 2);
}

TEST_F(MatchViewFindTest, ACountThatRunsOutOfTimeJumpsToTheFullField) {
    // A start of 25 with half a second: the first pause (600 ms) uses up the limit, so the text jumps to 32.
    find->source = fake;
    fake->ranges = {25, 600};
    find->SetData({}, 0.5f, [this] { ++calls; });
    EXPECT_EQ(fake->shownAtWait, (std::vector<std::string>{"25/32"}));
    EXPECT_EQ(Shown(), "32/32");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(find->currentValue, 32);

    // Steps as small as the script allows: many steps, each bounded by its cap, the last one past the limit.
    auto slow = std::make_shared<FakeSource>();
    find->source = slow;
    slow->ranges = {1};
    find->SetData({}, 2, [this] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Shown(), "32/32");
    int steps = 0;
    for (size_t i = 1; i < slow->rangeCalls.size(); ++i)
        if (slow->rangeCalls[i].first == 1) {
            ++steps;
            EXPECT_LE(slow->rangeCalls[i].second, 9);  // a cap of at most 8
        }
    EXPECT_GT(steps, 5);
    EXPECT_GE(slow->now, 102) << "it stopped only once the limit had run out";
    EXPECT_LT(slow->now, 102 + 1.1);
}

TEST_F(MatchViewFindTest, OnRealTimeItEndsShortlyAfterTheLimitAlsoWhileTheGameIsPaused) {
    for (float scale : {1.0f, 0.0f}) {
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            engine::Random::InitState(seed);
            engine::Time::SetTimeScale(scale);
            const double start = engine::Time::unscaledTimeAsDouble();
            double doneAt = -1;
            find->SetData({}, 2, [&] { doneAt = engine::Time::unscaledTimeAsDouble(); });
            ASSERT_TRUE(testsupport::RunUntil([&] { return doneAt >= 0; }, 60 * 5, "count done")) << scale;
            EXPECT_LE(doneAt - start, 2 + 1.1 + 2 * testsupport::kFrameDt) << "seed " << seed << " scale " << scale;
            EXPECT_EQ(Shown(), "32/32");
        }
    }
}

TEST_F(MatchViewFindTest, ASupersededOrDisabledCountNeverCallsBack) {
    int first = 0, second = 0;
    find->SetData({}, 2, [&] { ++first; });
    testsupport::RunFrames(10);
    find->SetData({}, 2, [&] { ++second; });
    testsupport::RunFrames(60 * 5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    int third = 0;
    find->SetData({}, 2, [&] { ++third; });
    testsupport::RunFrames(20);
    find->gameObject().SetActive(false);
    EXPECT_EQ(find->_cts, nullptr);
    testsupport::RunFrames(60 * 5);
    EXPECT_EQ(third, 0);
    find->gameObject().SetActive(true);
    testsupport::RunFrames(60 * 5);
    EXPECT_EQ(third, 0) << "showing the view again does not bring the old count back";
}

}  // namespace
