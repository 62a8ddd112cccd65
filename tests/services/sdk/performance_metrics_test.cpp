// The performance sampler fed with frame times: the period's rates, bad and terrible frames, the average
// over the nominal period, frames of no time, the battery text and the megabyte conversion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "services/sdk/hub/analytics_manager.h"
#include "services/sdk/hub/brisk_quill_behaviour.h"
#include "services/sdk/metrics/convert_utils.h"
#include "services/sdk/metrics/performance_metrics_manager.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace {

// The sampler is stepped by hand with chosen frame times, so a period of 30 seconds needs no
// waiting. Its reports arrive through the same event the providers listen to and are collected in
// order.
class PerformanceMetricsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        id_ = AnalyticsManager::OnTrackPerformanceMetricsEvent().Add(
            [this](const PerformanceMetricsAnalyticsInfo& info) { reports.push_back(info); });
        sampler = &engine::GameObject::Create("Sampler").AddComponent<PerformanceMetricsSampler>();
        sampler->period = 30;
        // Clears the counters after the period is set, so each test begins at the start of a
        // period.
        sampler->ResetState();
    }
    /// Steps `n` frames of `dt`; returns how many ended a period.
    int Feed(int n, float dt) {
        int ended = 0;
        for (int i = 0; i < n; ++i) ended += sampler->Step(dt) ? 1 : 0;
        return ended;
    }
    testsupport::TempDir dir_;
    int id_ = 0;
    PerformanceMetricsSampler* sampler = nullptr;
    std::vector<PerformanceMetricsAnalyticsInfo> reports;
};

TEST_F(PerformanceMetricsTest, FrameTimesMakeTheReportOfAPeriod) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, float>> first;  // (count, seconds), then frames of `fill` until the report
        float fill;
        float fpsMin, fpsMax;
        // A terrible frame counts as bad too, so the frame of 0.2 s gives 1 and 1.
        int bad, terrible;
    } cases[] = {
        {"a steady 60 fps", {}, 1.0f / 60, 60, 60, 0, 0},
        {"one frame of 0.1 s is bad, not terrible", {{1, 0.1f}}, 1.0f / 60, 10, 60, 1, 0},
        {"one frame of 0.2 s is both", {{1, 0.2f}}, 1.0f / 60, 5, 60, 1, 1},
        {"exactly 0.05 s is not bad", {}, 0.05f, 20, 20, 0, 0},
        {"frames of no time are not sampled", {{50, 0.0f}}, 1.0f / 60, 60, 60, 0, 0},
    };
    for (const Case& c : cases) {
        reports.clear();
        sampler->ResetState();
        int sampled = 0;
        for (auto [n, dt] : c.first) {
            ASSERT_EQ(Feed(n, dt), 0) << c.what;
            // Frames of no time must not count, so the 50 in the last case leave the number at 0
            // and the average stays that of a steady 60 fps.
            if (dt > 0) sampled += n;
        }
        // A period of 30 s at 60 fps takes about 1800 frames; the bound ends the loop if a report
        // never comes.
        while (reports.empty() && sampled < 5000) {
            Feed(1, c.fill);
            ++sampled;
        }
        ASSERT_EQ(reports.size(), 1u) << c.what;
        const auto& r = reports[0];
        EXPECT_NEAR(r.Fps.Min, c.fpsMin, 0.01) << c.what;
        EXPECT_NEAR(r.Fps.Max, c.fpsMax, 0.01) << c.what;
        // The average is not the mean of the single rates. With one frame of 0.1 s, about 1794
        // short ones fill the remaining 29.9 s, so some 1795 frames over 30 give about 59.8.
        EXPECT_FLOAT_EQ(r.Fps.Average, static_cast<float>(sampled) / 30) << c.what << ": frames over the period";
        EXPECT_NEAR(r.Fps.Average, 1 / c.fill, 1) << c.what;
        EXPECT_EQ(r.BadFrames, c.bad) << c.what;
        EXPECT_EQ(r.TerribleFrames, c.terrible) << c.what;
        EXPECT_EQ(r.MemoryUsage.Min, r.MemoryUsage.Average);
        EXPECT_GE(r.AverageMemoryUsagePercentage, 0.0);
        EXPECT_LE(r.AverageMemoryUsagePercentage, 1.0) << "a fraction, not a percentage";
    }
}

TEST_F(PerformanceMetricsTest, APeriodEndingInsideAFrameIsReportedAtThatFrameAndStillDividesByThePeriod) {
    EXPECT_EQ(Feed(29, 1.0f), 0);
    EXPECT_EQ(Feed(1, 1.5f), 1);  // the timer reaches 30.5 s
    ASSERT_EQ(reports.size(), 1u);
    // 30 frames over the nominal 30 s make 1; dividing by the 30.5 s that really passed would give
    // about 0.98.
    EXPECT_FLOAT_EQ(reports[0].Fps.Average, 30.0f / 30);
    EXPECT_EQ(sampler->numFrames, 0) << "the state starts afresh";
    // The half second beyond the period is dropped, not carried into the next one.
    EXPECT_EQ(sampler->timer, 0);
}

// Calls the sender directly with zeros, since the sampler skips such frames and would not pass
// them on. Each call still has to give a report with finite rates.
TEST_F(PerformanceMetricsTest, AZeroFrameTimeNeverGivesAnInfiniteRate) {
    PerformanceMetricsManager::SendPerformanceMetricsEvent(0, 0, 0, 0, 0, 0);
    PerformanceMetricsManager::SendPerformanceMetricsEvent(99, 0, 0, 0, 0, 0);  // a period without frames
    ASSERT_EQ(reports.size(), 2u);
    for (const auto& r : reports) {
        EXPECT_EQ(r.Fps.Min, 0);
        EXPECT_TRUE(std::isfinite(r.Fps.Max));
    }
    // Neither an infinite nor an undefined frame time may end the period or be counted: one of
    // them in the timer would spoil each later sum.
    EXPECT_EQ(Feed(10, std::numeric_limits<float>::infinity()), 0);
    EXPECT_EQ(Feed(10, std::nanf("")), 0);
    EXPECT_EQ(sampler->numFrames, 0);
}

TEST_F(PerformanceMetricsTest, BatteryTextAndMegabytes) {
    struct Case {
        float battery;
        // Both ends of the range from 0 to 1 are valid. Anything outside it, or not a number,
        // gives an empty text, and 0.874 is cut to 87.
        const char* text;
    } cases[] = {{-1, ""}, {0, "0"}, {0.874f, "87"}, {1, "100"}, {1.5f, ""}, {std::nanf(""), ""}};
    for (const Case& c : cases) {
        PerformanceMetricsAnalyticsInfo info;
        info.BatteryLevel = c.battery;
        EXPECT_EQ(info.GetBatteryLevelAsString(), c.text) << c.battery;
    }
    // One byte short of 4 MB, so rounding would give 4.
    EXPECT_EQ(ConvertUtils::ByteToMegaByte(3 * 1048576.0 + 1048575), 3);
    EXPECT_EQ(ConvertUtils::ByteToMegaByte(std::numeric_limits<double>::infinity()), std::numeric_limits<int>::min());
    // Truncation goes towards zero; rounding down would give -3. Values that don't fit an int get
    // its minimum, as C++ leaves the plain conversion undefined.
    EXPECT_EQ(ConvertUtils::TruncateToInt(-2.7), -2);
    EXPECT_EQ(ConvertUtils::TruncateToInt(1e12), std::numeric_limits<int>::min());
}

// The fixture's own sampler keeps its period of 30 s, which these frames don't fill, so the single
// report comes from the sampler on the host.
TEST_F(PerformanceMetricsTest, TheSamplerRunsOnTheSdkHostOnlyAndSkipsItsFirstFrame) {
    PerformanceMetricsManager::Initialize(1);
    testsupport::RunFrames(5);
    EXPECT_TRUE(reports.empty()) << "no host, no sampler";

    auto& host = engine::GameObject::Create("Host").AddComponent<BriskQuillBehaviour>();
    // Called again because the first call found no host to put a sampler on.
    PerformanceMetricsManager::Initialize(1);
    auto* hosted = host.gameObject().GetComponent<PerformanceMetricsSampler>();
    ASSERT_NE(hosted, nullptr);
    // At 5 s this frame is longer than the whole period of 1 s, so a report would appear at once
    // if it were counted.
    testsupport::RunFrames(1, 5.0f);  // the first frame only starts the period
    EXPECT_TRUE(reports.empty());
    // 60 frames make one second; the extra one covers the rounding in the sum of the frame times.
    testsupport::RunFrames(61, 1.0f / 60);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0].Fps.Average, 60, 1.5);
}

}  // namespace
