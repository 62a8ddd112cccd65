/*
 * Drives the tween engine by hand, one fixed frame at a time, and compares values, callback order
 * and live counts with what the frame arithmetic predicts. Tests start tweens or sequences over
 * locals, transforms or small components, step a number of frames, then check state. Callbacks
 * write into locals by reference, so those locals must live as long as the tween can run. The
 * engine, its clock and its tween pools are global state shared by the tests, which is why the
 * fixture resets them around each one. Awaiting tests start coroutines and look at when, and how,
 * they resume.
 */
#include "engine/tween/tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/task/task.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;
using engine::Vec2;
using engine::Vec3;
using ::testing::ElementsAre;

// Durations below are whole numbers of these frames: 0.5 s is 30, 0.25 s is 15, 0.1 s is 6. As a
// float 1/60 rounds slightly up, so 30 steps add up to just over 0.5 and reach the end instead of
// stopping a hair short.
constexpr float kDt = 1.0f / 60;

// Lives outside Box because it is still read after a box has been freed. SetUp puts it back to
// zero.
int g_boxWrites = 0;

/// A component with a value to tween; counts every write so tests can tell a dead setter was never called.
struct Box : engine::Component {
    float v = 0;
    void Set(float x) {
        v = x;
        // Direct writes to v are not counted, so a setter given to a tween has to go through
        // Set().
        ++g_boxWrites;
    }
};

/// Something with a colour, like a sprite or an image.
struct Tinted : engine::Component {
    Color c = Color::white();
    // Tinted and Group share nothing but the Component base, yet Tween::Fade is called on both:
    // here it has a whole colour to work with, there a plain alpha.
    Color color() const { return c; }
    void SetColor(Color x) { c = x; }
};

/// Something with its own alpha, like a canvas group.
struct Group : engine::Component {
    float a = 1;
    float alpha() const { return a; }
    void SetAlpha(float x) { a = x; }
};

// Gives each test an empty engine with frameCount at zero, so the frame numbers that tests log
// count from their own start.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        g_boxWrites = 0;
    }
    // Runs after the test body has returned, when its locals are gone. Tweens still alive at that
    // point hold references to them, so the reset has to drop them without calling a setter again.
    void TearDown() override { engine::ResetEngine(); }
    static void Frames(int n) { engine::StepFrames(n, kDt); }
    static Tween FloatTween(float& x, float end, float duration) {
        // Capturing the reference parameter by reference binds to the caller's variable, not to
        // this function's parameter, so the lambdas stay valid after the return for as long as
        // that variable exists.
        return Tween::To([&x] { return x; }, [&x](float v) { x = v; }, end, duration);
    }
};

// ---------------------------------------------------------------- values and eases

TEST_F(TweenTest, EveryValueTypeLandsExactlyOnItsEndOnTheLastFrame) {
    // Values such as 0.1 and 0.3 have no exact binary form, so start + (end - start) may miss the
    // end by a bit. The exact comparisons below demand that the last frame writes the end value
    // itself.
    float f = 0.1f;
    int i = 3;
    Vec2 v2{0.1f, 0.2f};
    Vec3 v3{0.3f, -0.7f, 1.1f};
    Color c{0.1f, 0.2f, 0.3f, 0.4f};
    int completed = 0;
    auto done = [&] { ++completed; };
    FloatTween(f, 0.3f, 0.5f).OnComplete(done);
    Tween::To([&] { return i; }, [&](int x) { i = x; }, 17, 0.5f).OnComplete(done);
    Tween::To([&] { return v2; }, [&](Vec2 x) { v2 = x; }, Vec2{0.7f, -0.9f}, 0.5f).OnComplete(done);
    Tween::To([&] { return v3; }, [&](Vec3 x) { v3 = x; }, Vec3{0.9f, 0.1f, -0.3f}, 0.5f).OnComplete(done);
    Tween::To([&] { return c; }, [&](Color x) { c = x; }, Color{0.9f, 0.8f, 0.7f, 0.6f}, 0.5f).OnComplete(done);

    Frames(29);
    EXPECT_EQ(completed, 0);
    EXPECT_NE(f, 0.3f);
    Frames(1);  // 30 frames of 1/60 s make the 0.5 s
    EXPECT_EQ(completed, 5);
    EXPECT_EQ(f, 0.3f);
    EXPECT_EQ(i, 17);
    EXPECT_EQ(v2, (Vec2{0.7f, -0.9f}));
    EXPECT_EQ(v3, (Vec3{0.9f, 0.1f, -0.3f}));
    EXPECT_EQ(c, (Color{0.9f, 0.8f, 0.7f, 0.6f}));
    EXPECT_EQ(Tweens::ActiveTweenCount(), 0);
    // Extra frames past the end show that OnComplete does not fire again.
    Frames(5);
    EXPECT_EQ(completed, 5);
}

TEST_F(TweenTest, IntTweensStepThroughRoundedValues) {
    int n = 0;
    std::vector<int> seen;
    // Over four frames the linear progress is 0.25, 0.5, 0.75 and 1, which times 4 gives 1, 2, 3
    // and 4. Rounding matters here: truncation would turn a 2.9999 into 2. OnUpdate must run after
    // the setter, since it reads n.
    Tween::To([&] { return n; }, [&](int x) { n = x; }, 4, 4 * kDt).SetEase(Ease::Linear).OnUpdate([&] {
        seen.push_back(n);
    });
    Frames(4);
    EXPECT_THAT(seen, ElementsAre(1, 2, 3, 4));
}

struct EaseSample {
    Ease ease;
    float atHalf;
};

TEST_F(TweenTest, EaseCurvesAtMidTime) {
    // The numbers follow from the curve formulas: InQuart is 0.5^4 = 0.0625, OutQuint is 1 - 0.5^5
    // = 0.96875, InExpo is 2^-5 = 0.03125.
    const EaseSample samples[] = {
        {Ease::Linear, 0.5f},         {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},      {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
        {Ease::InQuart, 0.0625f},     {Ease::OutQuint, 0.96875f},   {Ease::InSine, 0.29289322f},
        {Ease::OutSine, 0.70710678f}, {Ease::OutBounce, 0.765625f}, {Ease::InExpo, 0.03125f},
    };
    for (const auto& s : samples) EXPECT_NEAR(engine::EaseValue(s.ease, 0.5f), s.atHalf, 1e-5f) << int(s.ease);

    // The same through a running tween: 15 of 30 frames.
    float x = 0;
    FloatTween(x, 2, 0.5f);  // default ease: OutQuad
    Frames(15);
    // OutQuad is 0.75 at half time, and 0.75 of the way from 0 to 2 is 1.5.
    EXPECT_NEAR(x, 1.5f, 1e-4f);
    float y = 0;
    FloatTween(y, 1, 0.5f).SetEase(Ease::OutBack);
    Frames(10);
    EXPECT_NEAR(y, engine::EaseValue(Ease::OutBack, 10 * kDt / 0.5f), 1e-4f);
}

TEST_F(TweenTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on the eases being contiguous from Linear to
    // InOutElastic. An ease placed outside that range is not covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutElastic); ++e) {
        EXPECT_EQ(engine::EaseValue(static_cast<Ease>(e), 0), 0.0f) << e;
        // Compared exactly, because a curve ending at 0.9999999 would keep a tween from landing on
        // its end value.
        EXPECT_EQ(engine::EaseValue(static_cast<Ease>(e), 1), 1.0f) << e;
    }
}

// Each frame of a one-loop tween writes start + change * ease(t) exactly, t being the time so far over the
// duration, for curves that stay inside, overshoot and land on the ends, over one and several channels.
TEST_F(TweenTest, OneLoopTweensWriteTheEasedValueExactlyEachFrame) {
    const Ease eases[] = {Ease::Linear, Ease::OutQuad, Ease::OutBack, Ease::InElastic, Ease::OutBounce};
    for (Ease ease : eases) {
        // Each curve gets a fresh engine, so no tween from the previous pass can still refer to
        // that pass's x and v, which are gone by now.
        engine::ResetEngine();
        const float start = 0.3f, end = -1.7f, duration = 0.45f;
        float x = start;
        Vec3 v{start, 2 * start, 0.1f};
        const Vec3 vEnd{end, 0.6f, 0.1f};
        FloatTween(x, end, duration).SetEase(ease);
        Tween::To([&] { return v; }, [&](Vec3 w) { v = w; }, vEnd, duration).SetEase(ease);
        // Kept in double, adding the float frame time widened. Summing in float would round
        // differently after some frames, and the exact comparisons would then fail.
        double elapsed = 0;
        auto expect = [&](float from, float to) {
            float t = static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
            float e = engine::EaseValue(ease, t);
            // The ends are returned as they are, since from + (to - from) * 1 can be off in the
            // last bit. In between, e is not clamped: OutBack and InElastic leave the 0 to 1
            // range.
            return e == 1 ? to : e == 0 ? from : from + (to - from) * e;
        };
        for (int frame = 1; frame <= 27; ++frame) {  // 27 frames of 1/60 s make the 0.45 s
            Frames(1);
            elapsed += static_cast<double>(kDt);
            SCOPED_TRACE(testing::Message() << "ease " << int(ease) << " frame " << frame);
            EXPECT_EQ(x, expect(start, end));
            EXPECT_EQ(v.x, expect(start, vEnd.x));
            EXPECT_EQ(v.y, expect(2 * start, vEnd.y));
            // This channel starts and ends at 0.1, so its change is zero and it must hold the same
            // bits on each frame, even while the curve overshoots.
            EXPECT_EQ(v.z, 0.1f);
        }
        EXPECT_EQ(x, end);
        EXPECT_EQ(v, vEnd);
    }
}

// ---------------------------------------------------------------- loops, delay, callbacks

TEST_F(TweenTest, YoyoLoopsGoThereAndBack) {
    float x = 0;
    int completed = 0;
    // Two yoyo loops are one pass up and one back: x is 0.5, 1, 0.5 and 0 after 15, 30, 45 and 60
    // frames. OnComplete belongs to the whole tween, so it stays silent when the first pass ends
    // at frame 30.
    FloatTween(x, 1, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completed; });
    Frames(15);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(x, 1.0f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_EQ(completed, 0);
    Frames(15);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, InfiniteYoyoKeepsBouncingUntilKilled) {
    float x = 0;
    Tween t = FloatTween(x, 1, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Frames(60 * 10 + 15);  // ten whole there-and-backs and a quarter
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    Frames(5);
    // A plain Kill leaves the value where it was; it neither jumps to the end nor goes back to the
    // start.
    EXPECT_NEAR(x, 0.5f, 1e-3f);
}

TEST_F(TweenTest, RestartAndIncrementalLoops) {
    float r = 0, inc = 0;
    FloatTween(r, 1, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
    FloatTween(inc, 1, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    // Restart begins again from 0 and is at 0.5, while Incremental starts its second loop where
    // the first one ended and is at 1 + 0.5. After all three loops they rest at 1 and 3.
    Frames(45);  // one and a half loops
    EXPECT_NEAR(r, 0.5f, 1e-4f);
    EXPECT_NEAR(inc, 1.5f, 1e-4f);
    Frames(45);
    EXPECT_EQ(r, 1.0f);
    EXPECT_NEAR(inc, 3.0f, 1e-5f);
}

TEST_F(TweenTest, DelayThenStartReadsTheValueWhenItStarts) {
    float x = 0;
    int startFrame = -1;
    // With SetRelative the 10 is an offset from the start value. That value is read when the 15
    // delay frames are over, so the end is 5 + 10 = 15; reading it at creation would give 10.
    FloatTween(x, 10, 0.5f).SetDelay(0.25f).SetRelative().OnStart([&] { startFrame = engine::Time::frameCount(); });
    Frames(10);
    x = 5;  // changed during the delay: the tween must start from here
    Frames(5);
    EXPECT_EQ(startFrame, 15);
    Frames(30);
    EXPECT_EQ(x, 15.0f);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensWhileTweensAdvance) {
    float a = 0, b = 0, c = 0;
    Tween tb = FloatTween(b, 1, 1);
    // The kill is repeated on each update, though tb is dead after the first, so it also covers
    // killing through a dead handle. The completion adds a tween while the engine is still going
    // through its tweens, which must not upset that pass.
    FloatTween(a, 1, 0.1f).OnUpdate([&] { tb.Kill(); }).OnComplete([&] { FloatTween(c, 1, 0.1f); });
    Frames(6);
    EXPECT_EQ(a, 1.0f);
    EXPECT_FALSE(tb.IsActive());
    float bAtKill = b;
    Frames(6);
    EXPECT_EQ(b, bAtKill);
    EXPECT_EQ(c, 1.0f);
}

// ---------------------------------------------------------------- transform shortcuts

TEST_F(TweenTest, TransformShortcutsReachTheirEnds) {
    auto& go = GameObject::Create("a");
    auto& t = go.transform();
    // MoveX and MoveY must each write their own axis alone. Y finishes after 15 frames, and if
    // MoveX wrote a whole position remembered from its start, it would then pull Y back from -2.
    Tween::MoveX(t, 3, 0.5f);
    Tween::MoveY(t, -2, 0.25f);  // per-axis tweens run side by side
    Tween::Scale(t, 2.0f, 0.5f);
    // The angle is interpolated as a plain number and not wrapped or shortened to the nearest
    // turn, so 720 means two real turns.
    Tween::LocalRotate(t, 720, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_EQ(t.position(), (Vec3{3, -2, 0}));
    EXPECT_EQ(t.localScale(), (Vec3{2, 2, 2}));
    EXPECT_NEAR(t.localRotation(), 360.0f, 1e-2f);  // halfway through two full turns
    Frames(30);
    EXPECT_EQ(t.localRotation(), 720.0f);
    EXPECT_FALSE(Tween::IsTweening(t));
}

TEST_F(TweenTest, RelativeRotationTurnsPastAFullCircle) {
    auto& t = GameObject::Create("a").transform();
    t.SetLocalRotation(90);
    Tween::LocalRotate(t, -450, 0.5f).SetRelative();
    Frames(30);
    // 90 + (-450) = -360, kept as it is and not normalised to 0.
    EXPECT_EQ(t.localRotation(), -360.0f);
}

TEST_F(TweenTest, FadeAndColourOfAnythingWithAColour) {
    auto& go = GameObject::Create("a");
    auto& tinted = go.AddComponent<Tinted>();
    auto& group = go.AddComponent<Group>();
    Tween::Fade(tinted, 0.0f, 0.5f);
    Tween::Fade(group, 0.25f, 0.5f);
    Frames(30);
    // Fading changes the alpha alone; the other three channels keep their 1.
    EXPECT_EQ(tinted.c, (Color{1, 1, 1, 0}));
    EXPECT_EQ(group.a, 0.25f);
    Tween::ColorTo(tinted, Color::red(), 0.5f);
    // True before a frame has run: the shortcut has already bound the tween to the component it
    // was given.
    EXPECT_TRUE(Tween::IsTweening(tinted));
    Frames(30);
    EXPECT_EQ(tinted.c, Color::red());
}

TEST_F(TweenTest, ShakeIsRepeatableAndSettlesOnTheStart) {
    auto run = [] {
        auto& t = GameObject::Create("s").transform();
        t.SetLocalPosition({1, 2, 0});
        std::vector<Vec3> path;
        Tween::ShakePosition(t, 0.3f, 20.0f, 50).OnUpdate([&] { path.push_back(t.localPosition()); });
        // 18 frames are the full 0.3 s. The tween has to be finished before run returns, because
        // its OnUpdate holds path by reference.
        Frames(18);
        EXPECT_EQ(t.localPosition(), (Vec3{1, 2, 0}));
        return path;
    };
    auto first = run();
    // Puts the engine back to the same starting state, so that the second shake can follow the
    // first one point for point.
    engine::ResetEngine();
    auto second = run();
    // One update per frame, the final one included. This is an ASSERT because an empty path would
    // make the comparison below pass without proving anything.
    ASSERT_EQ(first.size(), 18u);
    EXPECT_EQ(first, second);
    float farthest = 0;
    for (auto p : first) farthest = std::max(farthest, Vec3::Distance(p, {1, 2, 0}));
    EXPECT_GT(farthest, 5.0f);
    // The strength of 20 bounds each axis, so a shake at full x and full y is 20 * sqrt(2) = 28.28
    // away. The factor 1.4143 is sqrt(2) rounded up.
    EXPECT_LE(farthest, 20.0f * 1.4143f);
}

TEST_F(TweenTest, PunchSwingsOutAndSpringsBack) {
    auto& t = GameObject::Create("p").transform();
    float peak = 0;
    Tween::PunchScale(t, {0.5f, 0.5f, 0}, 0.5f, 4, 1).OnUpdate([&] { peak = std::max(peak, t.localScale().x); });
    Frames(30);
    EXPECT_EQ(t.localScale(), Vec3::one());
    // The punch adds 0.5 to a scale of 1. Frames sample the swing at fixed moments and can miss
    // its very top, hence the wide tolerance.
    EXPECT_NEAR(peak, 1.5f, 0.05f);
    float turn = 0;
    Tween::PunchRotation(t, 30, 0.5f, 10, 0.5f).OnUpdate([&] { turn = std::min(turn, t.localRotation()); });
    Frames(30);
    EXPECT_EQ(t.localRotation(), 0.0f);
    EXPECT_LT(turn, -5.0f);  // the back swing goes past the start, half as far
}

TEST_F(TweenTest, PathPassesThroughItsWaypointsAndEndsOnTheLast) {
    auto& t = GameObject::Create("p").transform();
    float nearestToMiddle = 1e9f;
    // The current position (0, 0, 0) is the start of the path and is not listed among the
    // waypoints.
    Tween::Path(t, {{5, 5, 0}, {10, 0, 0}}, 1.0f, 10).SetEase(Ease::Linear).OnUpdate([&] {
        nearestToMiddle = std::min(nearestToMiddle, Vec3::Distance(t.position(), {5, 5, 0}));
    });
    Frames(30);
    EXPECT_NEAR(t.position().x, 5.0f, 0.3f);  // even speed on a symmetric curve: halfway in time is the apex
    Frames(30);
    EXPECT_EQ(t.position(), (Vec3{10, 0, 0}));
    // The path is at least 2 * sqrt(50) = 14.1 long, so at even speed a frame covers about 0.24
    // and the closest sample can lie some 0.12 from the waypoint.
    EXPECT_LT(nearestToMiddle, 0.2f);
}

// ---------------------------------------------------------------- kill, targets, time scale

TEST_F(TweenTest, KillAllByTargetAndIsTweening) {
    auto& a = GameObject::Create("a").transform();
    auto& b = GameObject::Create("b").transform();
    Tween::MoveX(a, 10, 1);
    Tween::Scale(a, 3.0f, 1);
    Tween::MoveX(b, 10, 1);
    Frames(6);
    EXPECT_TRUE(Tween::IsTweening(a));
    EXPECT_EQ(Tween::KillAll(a), 2);
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_TRUE(Tween::IsTweening(b));
    Vec3 stopped = a.position();
    Frames(6);
    EXPECT_EQ(a.position(), stopped);

    int completed = 0;
    Tween::MoveX(b, 10, 1).OnComplete([&] { ++completed; });  // joins the running one; complete both
    EXPECT_EQ(Tween::KillAll(b, /*complete=*/true), 2);
    EXPECT_EQ(b.position().x, 10.0f);
    // Both tweens were completed, but only the second one has a callback.
    EXPECT_EQ(completed, 1);
}

// A target's kill walks only that target's tweens: many targets, tweens and sequences bound in mixed order,
// some bound late or moved to another target, and completions that start new tweens on the same target.
TEST_F(TweenTest, KillAllReachesExactlyTheTargetsTweensInCreationOrder) {
    std::vector<engine::Transform*> targets;
    for (int i = 0; i < 5; ++i) targets.push_back(&GameObject::Create("t" + std::to_string(i)).transform());
    std::vector<std::string> completed;
    // Sized once and not resized afterwards: the setters hold references to its elements, which a
    // reallocation would leave dangling.
    std::vector<float> values(40, 0.0f);
    // Tween k goes to target k % 5, except where moved below; each says when it completes.
    std::vector<Tween> tweens;
    for (int k = 0; k < 40; ++k) {
        Tween t = FloatTween(values[static_cast<size_t>(k)], 1, 1).OnComplete([&completed, k] {
            completed.push_back("t" + std::to_string(k));
        });
        if (k % 7 != 3) t.SetTarget(targets[static_cast<size_t>(k % 5)]);  // the rest are bound at the end
        tweens.push_back(t);
    }
    // This binds 3, 10, 17, 24, 31 and 38 after all the others. Tween 31 joins target 1 later than
    // 36 does, yet must still be killed before it, as the order is that of creation and not of
    // binding.
    for (int k = 3; k < 40; k += 7) tweens[static_cast<size_t>(k)].SetTarget(targets[static_cast<size_t>(k % 5)]);
    tweens[5].SetTarget(targets[1]);   // from target 0 to 1: still older than target 1's others
    tweens[11].SetTarget(nullptr);     // unbound: no kill of a target reaches it
    Sequence seq = Sequence::Create().AppendInterval(1).SetTarget(targets[1]).OnComplete([&] {
        completed.push_back("seq");
        // Bound during the kill: it is not part of it.
        FloatTween(values[0], 2, 1).SetTarget(targets[1]);
    });
    Frames(3);

    // Target 1 has 1, 6, 16, 21, 26, 31 and 36, plus 5 which moved in, plus the sequence: 9. Tween
    // 11 was unbound, and the tween started by the sequence's completion is not counted.
    EXPECT_EQ(Tween::KillAll(targets[1], /*complete=*/true), 9);
    EXPECT_THAT(completed, ElementsAre("t1", "t5", "t6", "t16", "t21", "t26", "t31", "t36", "seq"));
    EXPECT_TRUE(Tween::IsTweening(targets[1]));  // the one its sequence started
    for (int k = 0; k < 40; ++k) {
        bool ofOne = k == 5 || (k % 5 == 1 && k != 11);
        EXPECT_EQ(tweens[static_cast<size_t>(k)].IsActive(), !ofOne) << k;
    }
    EXPECT_FALSE(seq.IsActive());

    completed.clear();
    EXPECT_EQ(Tween::KillAll(targets[0]), 7);  // 0, 10, 15, 20, 25, 30, 35: not 5, which moved
    // Killing without complete runs no OnComplete.
    EXPECT_TRUE(completed.empty());
    EXPECT_FALSE(Tween::IsTweening(targets[0]));
    EXPECT_EQ(Tween::KillAll(targets[0]), 0);
    for (int t : {2, 3, 4}) EXPECT_TRUE(Tween::IsTweening(targets[static_cast<size_t>(t)])) << t;
    EXPECT_TRUE(tweens[11].IsActive());
    // The others run on to their end.
    Frames(60);
    EXPECT_EQ(values[2], 1.0f);
    EXPECT_EQ(values[11], 1.0f);
    EXPECT_FALSE(Tween::IsTweening(targets[2]));
    // After 3 of 60 frames the default OutQuad is at 1 - 0.95^2 = 0.0975, just under the limit.
    EXPECT_LT(values[10], 0.1f);  // killed ones stay where they stopped
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    float x = 0;
    int completed = 0;
    Tween t = FloatTween(x, 4, 1).SetDelay(1).OnComplete([&] { ++completed; });
    t.Kill(true);  // not even started yet
    EXPECT_EQ(x, 4.0f);
    EXPECT_EQ(completed, 1);
    t.Kill(true);  // a dead handle does nothing
    // Setters on a dead handle are ignored and still return something to chain on.
    t.SetEase(Ease::InQuad).SetLoops(3);
    EXPECT_EQ(completed, 1);

    // Completing itself again from its own OnComplete neither recurses nor runs OnComplete twice.
    int selfCompleted = 0;
    // Declared before it is assigned so that the lambda can capture it by reference and see the
    // final handle.
    Tween self;
    self = FloatTween(x, 0, 0.1f).OnComplete([&] {
        ++selfCompleted;
        self.Kill(true);
    });
    Frames(6);
    int seqCompleted = 0;
    Sequence seq;
    seq = Sequence::Create().AppendInterval(0.1f).OnComplete([&] {
        ++seqCompleted;
        seq.Kill(true);
    });
    // The tween above completed by running out its time, while the sequence completes through
    // Kill(true), so both ways into OnComplete are tried with a nested kill.
    seq.Kill(true);
    EXPECT_EQ(selfCompleted, 1);
    EXPECT_EQ(seqCompleted, 1);
    EXPECT_EQ(x, 0.0f);
}

TEST_F(TweenTest, TweenStopsWhenItsTargetIsDestroyed) {
    auto& go = GameObject::Create("a");
    auto& box = go.AddComponent<Box>();
    Box* p = &box;
    // The lambdas hold a raw pointer. SetTarget is what ties the tween's life to the box;
    // Tween::Move below binds its transform without being asked.
    Tween t = Tween::To([p] { return p->v; }, [p](float x) { p->Set(x); }, 1.0f, 1).SetTarget(p);
    auto& moved = GameObject::Create("m");
    Tween m = Tween::Move(moved.transform(), {5, 5, 0}, 1);
    Frames(3);
    int writes = g_boxWrites;
    // Three frames give three writes, so creating the tween does not write.
    EXPECT_EQ(writes, 3);
    engine::Object::DestroyImmediate(&box);  // freed now: its setter must never run again
    engine::Object::Destroy(moved);          // at the end of the frame
    Frames(3);
    EXPECT_EQ(g_boxWrites, writes);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(m.IsActive());
    EXPECT_EQ(Tweens::ActiveTweenCount(), 0);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    float scaled = 0, unscaled = 0;
    FloatTween(scaled, 1, 0.5f);
    FloatTween(unscaled, 1, 0.5f).SetUnscaled();
    engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    engine::Time::SetTimeScale(1);
    // The paused frames did not count towards the duration, so the scaled tween still needs its
    // full 30.
    Frames(30);
    EXPECT_EQ(scaled, 1.0f);
}

// ---------------------------------------------------------------- awaiting

TEST_F(TweenTest, AwaitCompletionFinishesOnCompleteOrKill) {
    float x = 0, y = 0;
    std::vector<std::string> events;
    // The log is held by reference across the wait, so it must outlive the task. The tween and the
    // name are parameters by value and live in the coroutine's own frame.
    auto wait = [](Tween t, std::string name, std::vector<std::string>& log) -> engine::Task<> {
        co_await t.AwaitCompletion();
        log.push_back(name + "@" + std::to_string(engine::Time::frameCount()));
    };
    Tween slow = FloatTween(y, 1, 1);
    wait(FloatTween(x, 1, 0.5f), "x", events).Forget();
    wait(slow, "y", events).Forget();
    Frames(30);
    EXPECT_THAT(events, ElementsAre("x@30"));
    slow.Kill();
    // No frame has run since the kill: Kill resumes the waiting task before it returns, and the
    // task ends normally, without an exception.
    EXPECT_THAT(events, ElementsAre("x@30", "y@30"));

    bool ran = false;
    // The lambda is a temporary that dies at the end of the statement, so a coroutine must not
    // rely on captures in it. What it needs comes in as parameters.
    [](Tween t, bool& flag) -> engine::Task<> {
        co_await t.AwaitCompletion();  // a finished tween: no wait
        flag = true;
    }(slow, ran)
                                   .Forget();
    EXPECT_TRUE(ran);
}

TEST_F(TweenTest, AwaitingObjectDestroyedMeanwhileIsCanceled) {
    auto& go = GameObject::Create("waiter");
    auto& owner = go.AddComponent<Box>();
    float x = 0;
    bool resumed = false, canceled = false;
    {
        // Tasks started inside this block belong to the owner. The scope needs to cover the start
        // only, not the whole wait.
        engine::TaskOwnerScope scope(&owner);
        [](Tween t, bool& r, bool& c) -> engine::Task<> {
            try {
                co_await t.AwaitCompletion();
                r = true;
            } catch (const engine::OperationCanceled&) {
                c = true;
            }
        }(FloatTween(x, 1, 0.25f), resumed, canceled)
                                             .Forget();
    }
    engine::Object::DestroyImmediate(&go);
    Frames(15);
    // Cancelling ends the wait, not the tween, which has no target and plays to its end.
    EXPECT_EQ(x, 1.0f);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(canceled);
}

// ---------------------------------------------------------------- sequences

TEST_F(TweenTest, SequenceTimingOfAppendJoinIntervalAndCallback) {
    float a = 0, b = 0, c = 0;
    std::vector<std::string> log;
    auto at = [&](const char* what) {
        return [&log, what] { log.push_back(std::string(what) + "@" + std::to_string(engine::Time::frameCount())); };
    };
    auto seq = Sequence::Create();
    // In frames: a runs 0 to 30 and b joins it at 0, ending at 15; the interval lasts until 45,
    // where the callback fires and c starts, ending at 60. Join starts with the previously
    // appended tween and adds no length here, hence 0.5 + 0.25 + 0.25 = 1 s.
    seq.Append(FloatTween(a, 1, 0.5f).OnComplete(at("a")))
        .Join(FloatTween(b, 1, 0.25f).OnComplete(at("b")))
        .AppendInterval(0.25f)
        .AppendCallback(at("cb"))
        .Append(FloatTween(c, 1, 0.25f).OnStart(at("c-start")).OnComplete(at("c")))
        .OnComplete(at("seq"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    Frames(14);
    EXPECT_EQ(c, 0.0f);
    EXPECT_GT(a, 0.0f);
    EXPECT_GT(b, 0.0f);
    Frames(60);
    // Order within one frame matters too: at 45 the callback comes before the start of c, and at
    // 60 the member completes before its sequence.
    EXPECT_THAT(log, ElementsAre("b@15", "a@30", "cb@45", "c-start@45", "c@60", "seq@60"));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tweens::ActiveTweenCount(), 0);
}

TEST_F(TweenTest, SequencedTweensOnOneValueStartWhereThePreviousEnded) {
    auto& coin = GameObject::Create("coin").transform();
    coin.SetPosition({0, 1, 0});
    // The returned handle is dropped and the sequence still plays, so the handle does not own it.
    // Each MoveY reads its start when its turn comes: 1 to 1.8, then 1.8 to 0.7, then 0.7 to 0.8.
    // Reading all of them now would start each from 1.
    Sequence::Create()
        .Append(Tween::MoveY(coin, 1.8f, 0.2f))
        .Append(Tween::MoveY(coin, 0.7f, 0.5f).SetEase(Ease::InQuad))
        .Join(Tween::MoveX(coin, 0.6f, 0.5f))
        .Append(Tween::MoveY(coin, 0.8f, 0.1f));
    Frames(12);
    EXPECT_NEAR(coin.position().y, 1.8f, 1e-5f);
    EXPECT_NEAR(coin.position().x, 0.0f, 1e-5f);
    Frames(30);
    EXPECT_NEAR(coin.position().y, 0.7f, 1e-5f);
    EXPECT_EQ(coin.position().x, 0.6f);
    Frames(6);
    EXPECT_EQ(coin.position(), (Vec3{0.6f, 0.8f, 0}));
}

TEST_F(TweenTest, SequenceInsertPlacesATweenAtATime) {
    float a = 0, b = 0;
    int bStart = -1;
    Sequence::Create().Append(FloatTween(a, 1, 1.0f)).Insert(0.5f, FloatTween(b, 1, 0.25f).OnStart([&] {
        bStart = engine::Time::frameCount();
    }));
    Frames(60);
    // Insert counts from the start of the sequence, so 0.5 s is frame 30, in the middle of a.
    EXPECT_EQ(bStart, 30);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(TweenTest, SequenceRestartLoopsRewindAndReplay) {
    float x = 0;
    int calls = 0;
    auto seq = Sequence::Create()
                   .Append(FloatTween(x, 1, 0.25f).SetEase(Ease::Linear))
                   .AppendCallback([&] { ++calls; })
                   .SetLoops(3, LoopType::Restart);
    Frames(15);
    // At the end of a pass x rests on its end value; the rewind shows from the next frame on.
    // Three frames later it is 3/15 = 0.2.
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(calls, 1);
    Frames(3);  // into the second pass: back near the start
    EXPECT_NEAR(x, 0.2f, 1e-4f);
    Frames(27);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceYoyoPlaysBackwardsAndFiresCallbacksBothWays) {
    float x = 0;
    std::vector<int> frames;
    Sequence::Create()
        .AppendInterval(0.25f)
        .AppendCallback([&] { frames.push_back(engine::Time::frameCount()); })
        .Append(FloatTween(x, 1, 0.25f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    Frames(30);
    EXPECT_EQ(x, 1.0f);
    Frames(9);  // going back: the tween plays in reverse
    // The way back starts at frame 30, and 9 of the tween's 15 frames undone leave 1 - 9/15 = 0.4.
    EXPECT_NEAR(x, 0.4f, 1e-4f);
    Frames(21);
    EXPECT_EQ(x, 0.0f);
    // The callback sits 15 frames from the start, so the way back crosses it 15 frames after the
    // turn, at 45.
    EXPECT_THAT(frames, ElementsAre(15, 45));
}

TEST_F(TweenTest, SequenceKillByTargetAndMemberWithDeadTarget) {
    auto& owner = GameObject::Create("owner");
    auto& doomed = GameObject::Create("doomed").AddComponent<Box>();
    Box* d = &doomed;
    float x = 0;
    bool finished = false;
    Sequence::Create()
        .Append(Tween::To([d] { return d->v; }, [d](float v) { d->Set(v); }, 1.0f, 0.5f).SetTarget(d))
        .Join(FloatTween(x, 1, 0.5f))
        .OnComplete([&] { finished = true; });
    Frames(3);
    int writes = g_boxWrites;
    engine::Object::DestroyImmediate(d);
    Frames(30);
    EXPECT_EQ(g_boxWrites, writes);  // the dead member was skipped...
    EXPECT_EQ(x, 1.0f);              // ...and the rest played on
    EXPECT_TRUE(finished);

    float y = 0;
    auto seq = Sequence::Create().Append(FloatTween(y, 1, 1)).SetTarget(owner);
    Frames(3);
    EXPECT_TRUE(Tween::IsTweening(owner));
    // The sequence counts as one; its member is not counted but dies with it, as the empty tween
    // count below shows.
    EXPECT_EQ(Tween::KillAll(owner), 1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tweens::ActiveTweenCount(), 0);
}

TEST_F(TweenTest, SequenceAwaitAndKillWithComplete) {
    float x = 0;
    bool done = false;
    // The callback at the end makes completing go through a step after the last tween as well.
    auto seq = Sequence::Create().Append(FloatTween(x, 2, 1)).AppendCallback([] {});
    [](Sequence s, bool& flag) -> engine::Task<> {
        co_await s.AwaitCompletion();
        flag = true;
    }(seq, done)
                                      .Forget();
    Frames(6);
    EXPECT_FALSE(done);
    seq.Kill(/*complete=*/true);
    EXPECT_EQ(x, 2.0f);
    // The waiter has resumed within the Kill call, as no frame runs after it.
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, RunningSequenceRefusesNewMembers) {
    float x = 0, y = 0;
    auto seq = Sequence::Create().Append(FloatTween(x, 1, 1));
    // One frame is enough for the sequence to count as running, and from then on its members are
    // fixed.
    Frames(1);
    std::vector<std::string> warnings;
    auto sub = engine::Log::Capture([&](engine::LogLevel l, const std::string& m) {
        if (l == engine::LogLevel::Warning) warnings.push_back(m);
    });
    Tween late = FloatTween(y, 1, 0.1f);
    seq.Append(late);
    EXPECT_EQ(warnings.size(), 1u);
    Frames(6);
    EXPECT_EQ(y, 1.0f);  // it ran on its own instead
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
}

// ---------------------------------------------------------------- capacity and reset

TEST_F(TweenTest, CapacityGrowsWithAWarning) {
    // Capacity doubles when it is full: the third tween grows it from 2 to 4, the fifth from 4 to
    // 8, and the second sequence from 1 to 2. That makes three warnings, each naming the capacity
    // that ran out.
    Tweens::SetCapacity(2, 1);
    std::vector<std::string> warnings;
    auto sub = engine::Log::Capture([&](engine::LogLevel l, const std::string& m) {
        if (l == engine::LogLevel::Warning) warnings.push_back(m);
    });
    float v[5] = {};
    for (float& x : v) FloatTween(x, 1, 0.5f);
    Sequence::Create();
    Sequence::Create();
    EXPECT_THAT(warnings,
                ElementsAre(::testing::HasSubstr("tween capacity of 2"), ::testing::HasSubstr("tween capacity of 4"),
                            ::testing::HasSubstr("sequence capacity of 1")));
    EXPECT_EQ(Tweens::tweenCapacity(), 8);
    EXPECT_EQ(Tweens::sequenceCapacity(), 2);
    Frames(30);
    for (float x : v) EXPECT_EQ(x, 1.0f);
    // The most alive at once outlives them, until the engine's reset.
    EXPECT_EQ(Tweens::ActiveTweenCount(), 0);
    // The peak counts tweens alive together, 5, and not the 8 slots.
    EXPECT_EQ(Tweens::PeakTweenCount(), 5);
    EXPECT_EQ(Tweens::PeakSequenceCount(), 2);
    engine::ResetEngine();
    EXPECT_EQ(Tweens::PeakTweenCount(), 0);
    EXPECT_EQ(Tweens::PeakSequenceCount(), 0);
}

TEST_F(TweenTest, GameCapacityHoldsItsTweensWithoutWarnings) {
    // Filled to exactly 500 and 50 below, so a limit that is off by one would show up as a
    // warning.
    Tweens::SetCapacity(500, 50);
    int warnings = 0;
    auto sub = engine::Log::Capture([&](engine::LogLevel l, const std::string&) {
        if (l == engine::LogLevel::Warning) ++warnings;
    });
    std::vector<float> v(500, 0.0f);
    for (float& x : v) FloatTween(x, 1, 0.1f);
    for (int i = 0; i < 50; ++i) Sequence::Create().AppendInterval(0.1f);
    Frames(6);
    EXPECT_EQ(warnings, 0);
    EXPECT_EQ(Tweens::ActiveTweenCount(), 0);
    EXPECT_EQ(Tweens::ActiveSequenceCount(), 0);
}

TEST_F(TweenTest, ResetEngineKillsEverything) {
    float x = 0;
    bool canceled = false;
    // Loops for ever, so nothing but the reset can end it here.
    Tween t = FloatTween(x, 1, 1).SetLoops(-1);
    [](Tween tw, bool& c) -> engine::Task<> {
        try {
            co_await tw.AwaitCompletion();
        } catch (const engine::OperationCanceled&) {
            c = true;
        }
    }(t, canceled)
                                 .Forget();
    Sequence::Create().AppendInterval(5);
    Frames(2);
    engine::ResetEngine();
    // Unlike Kill, which lets a waiter go on normally, the reset makes the wait throw
    // OperationCanceled.
    EXPECT_TRUE(canceled);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveTweenCount(), 0);
    EXPECT_EQ(Tweens::ActiveSequenceCount(), 0);
    // The reset also undoes capacity changes, so growth in one test does not carry over to the
    // next.
    EXPECT_EQ(Tweens::tweenCapacity(), Tweens::kDefaultTweenCapacity);
}

}  // namespace
