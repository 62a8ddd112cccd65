/*
 * Steps the engine by hand, frame by frame, and checks what an Animator does: the state it is in,
 * the clip events a listener hears, and the values that clip tracks write to objects. The tests
 * that run the engine build clips, add them as states to an AnimatorController, give that to an
 * Animator, then alternate between changing something and stepping. Setting a parameter changes no
 * state by itself, and clip events are heard during a step, so expectations come after one. The
 * world, the frame counter and the default setters are global, so these tests begin with
 * ResetEngine, which leaves object pointers from before it unusable. The last test calls a clip's
 * time mapping directly and needs no engine.
 */
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/graphics.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::GameObject;
using engine::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kDt = 1.0f / 60;

/// Records every clip event it hears as "name@frame".
struct Listener : engine::Component, engine::AnimationEventReceiver {
    // Kept in the order of arrival. The number is the frame counter at the moment the handler ran,
    // so an entry shows in which step an event was delivered.
    std::vector<std::string> heard;
    // An optional hook that a test sets to act from inside a handler, while the animator is still
    // in the middle of its advance.
    std::function<void(const std::string&)> then;
    void Awake() override {
        // Events with other names have no handler here. Each handler owns its copy of the name,
        // because it is called long after this loop has ended.
        for (const char* name : {"Hit", "End", "Start", "Tick"})
            RegisterAnimationEvent(name, [this, n = std::string(name)] {
                // The entry is recorded before the hook runs, so it is in the list whatever the
                // hook then does to the animator.
                heard.push_back(n + "@" + std::to_string(engine::Time::frameCount()));
                if (then) then(n);
            });
    }
};

/// idle (loop 1 s) | attack (0.5 s: Start at 0, Hit at 0.5, End at 1) | run (loop 0.4 s)
std::shared_ptr<AnimatorController> MakeController() {
    auto idle = std::make_shared<AnimationClip>("idle", 1.0f, true);
    auto attack = std::make_shared<AnimationClip>("attack", 0.5f);
    // Event times are fractions of the clip, not seconds: 0.5 of this 0.5 s clip is 0.25 s after
    // its start. Track keys further down are in seconds instead.
    attack->AddEvent(0, "Start").AddEvent(0.5f, "Hit").AddEvent(1.0f, "End");
    auto run = std::make_shared<AnimationClip>("run", 0.4f, true);
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddParameter("isRun", AnimatorParameterType::Bool);
    ctrl->AddParameter("attack", AnimatorParameterType::Trigger);
    // The first state added is the one an animator starts in; tests read "idle" without having
    // played anything.
    ctrl->AddState("idle", idle);
    ctrl->AddState("attack", attack);
    ctrl->AddState("run", run);
    ctrl->AddTransition("idle", "run").When("isRun", true);
    ctrl->AddTransition("run", "idle").When("isRun", false);
    // With the self transition off, a trigger set during attack stays pending instead of
    // restarting the clip.
    ctrl->AddAnyStateTransition("attack").When("attack").CanTransitionToSelf(false);
    // Attack needs no parameter to leave: at normalized time 1, which is 0.5 s, it returns to
    // idle. Tests that step 40 frames rely on this.
    ctrl->AddTransition("attack", "idle").AfterExitTime(1.0f);
    return ctrl;
}

// Gives each test one object carrying an animator and a listener, already in the idle state but
// not yet stepped.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first so that the frame count starts over; expectations such as "Start@1" name
        // absolute frame numbers.
        engine::ResetEngine();
        go = &GameObject::Create("Unit");
        anim = &go->AddComponent<Animator>();
        listener = &go->AddComponent<Listener>();
        anim->SetController(MakeController());
    }
    // Also drops default setters that a test installed with references to its own local variables,
    // which are gone by now.
    void TearDown() override { engine::ResetEngine(); }
    // Returns a copy, so the result stays valid after the state info it was read from. During a
    // cross-fade this is the state being faded to.
    std::string State() const { return std::string(anim->GetCurrentAnimatorStateInfo(0).name); }
    // These three pointers own nothing. Once a test destroys the object they all dangle, and the
    // test may only look at the world.
    GameObject* go = nullptr;
    Animator* anim = nullptr;
    Listener* listener = nullptr;
};

// The expected frame is measured rather than written down. Attack gains 1/30 of its length per
// step, so 0.5 falls at step 15, but rounding in the summed time could move it to the next one.
TEST_F(AnimatorTest, EventFiresOnTheFrameItsTimeIsCrossedAndNeverInsidePlay) {
    anim->Play("attack");
    EXPECT_THAT(listener->heard, IsEmpty());  // not inside Play: the caller can set up its wait first
    EXPECT_EQ(State(), "attack");

    // Find the frame whose advance crosses normalized 0.5, from the state's own clock.
    int crossing = -1;
    float before = anim->GetCurrentAnimatorStateInfo().normalizedTime;
    std::vector<int> hitFrames;
    // The limit of 40 ends the loop even if the time never crosses 0.5; the assertion on crossing
    // then reports it.
    for (int i = 0; i < 40 && crossing < 0; ++i) {
        size_t heardBefore = listener->heard.size();
        engine::Step(kDt);
        float after = anim->GetCurrentAnimatorStateInfo().normalizedTime;
        if (before < 0.5f && after >= 0.5f) crossing = engine::Time::frameCount();
        // Only entries added by this step are looked at, so a hit is tied to the frame that
        // delivered it.
        for (size_t k = heardBefore; k < listener->heard.size(); ++k)
            if (listener->heard[k].rfind("Hit@", 0) == 0) hitFrames.push_back(engine::Time::frameCount());
        before = after;
    }
    ASSERT_GT(crossing, 0);
    // Matches exactly one element, so a second Hit up to the crossing, or one in an earlier frame,
    // fails as well.
    EXPECT_THAT(hitFrames, ElementsAre(crossing));
    EXPECT_EQ(listener->heard.front(), "Start@1");  // the event at 0 fires in the first advance
}

// Animators advance after Update within a frame, so a Play made in frame 3 already gets its event
// at 0 in frame 3.
TEST_F(AnimatorTest, PlayFromUpdateFiresItsStartEventLaterInTheSameFrame) {
    struct Starter : engine::Component {
        Animator* anim = nullptr;
        std::vector<std::string>* heard = nullptr;
        // The number of events heard by the time Play returned. Zero shows that the event came
        // later in the frame and not from inside the call.
        size_t heardAtPlay = 0;
        void Update() override {
            if (engine::Time::frameCount() != 3) return;
            anim->Play("attack");
            heardAtPlay = heard->size();
        }
    };
    auto& s = go->AddComponent<Starter>();
    // Both pointers must be set before the first step that uses them: Update reads them in frame 3
    // without checking.
    s.anim = anim;
    s.heard = &listener->heard;
    // Frame 3 is the last one stepped, so an event put off to the next frame would be missing from
    // the list.
    engine::StepFrames(3, kDt);
    EXPECT_EQ(s.heardAtPlay, 0u);
    EXPECT_THAT(listener->heard, ElementsAre("Start@3"));
}

// A trigger stays set until a transition takes it. GetBool reads a trigger too, which is how the
// test sees whether it is still pending.
TEST_F(AnimatorTest, TriggerTransitionIsTakenAtTheNextAdvanceAndConsumed) {
    anim->SetTrigger("attack");
    EXPECT_EQ(State(), "idle");  // nothing happens inside SetTrigger
    engine::Step(kDt);
    EXPECT_EQ(State(), "attack");
    EXPECT_FALSE(anim->GetBool("attack"));  // consumed by the transition
    // The clip ends (exit time 1) and goes back to idle; the trigger does not fire it again.
    engine::StepFrames(40, kDt);
    EXPECT_EQ(State(), "idle");
    EXPECT_EQ(std::count_if(listener->heard.begin(), listener->heard.end(),
                            [](const std::string& h) { return h.rfind("End@", 0) == 0; }),
              1);
}

// The first step uses up the first trigger to enter attack. The second one finds no way out: the
// any-state transition excludes attack itself, and the exit time is far off after two steps, at
// most about 0.07 of the clip.
TEST_F(AnimatorTest, TriggerSetDuringAnAttackWaitsWhenSelfTransitionIsOff) {
    anim->SetTrigger("attack");
    engine::Step(kDt);
    anim->SetTrigger("attack");
    engine::Step(kDt);
    EXPECT_EQ(State(), "attack");
    EXPECT_TRUE(anim->GetBool("attack"));  // still waiting: no transition from attack takes it
}

TEST_F(AnimatorTest, BoolTransitionsBothWays) {
    anim->SetBool("isRun", true);
    engine::Step(kDt);
    EXPECT_EQ(State(), "run");
    // Unlike a trigger, a bool keeps its value after a transition has used it. Were it cleared,
    // run would go back to idle at the next step.
    EXPECT_TRUE(anim->GetBool("isRun"));
    anim->SetBool("isRun", false);
    engine::Step(kDt);
    EXPECT_EQ(State(), "idle");
}

TEST_F(AnimatorTest, NumberConditions) {
    auto ctrl = std::make_shared<AnimatorController>();
    // The third argument is the starting value, which the animator has as soon as it gets the
    // controller.
    ctrl->AddParameter("hp", AnimatorParameterType::Int, 3);
    ctrl->AddParameter("speed", AnimatorParameterType::Float);
    ctrl->AddState("a", std::make_shared<AnimationClip>("a", 1.0f, true));
    ctrl->AddState("dead", std::make_shared<AnimationClip>("dead", 1.0f));
    ctrl->AddState("fast", std::make_shared<AnimationClip>("fast", 1.0f, true));
    ctrl->AddTransition("a", "dead").When("hp", engine::AnimatorConditionMode::Less, 1);
    ctrl->AddTransition("a", "fast").When("speed", engine::AnimatorConditionMode::Greater, 2.5f);
    anim->SetController(ctrl);
    EXPECT_EQ(anim->GetInteger("hp"), 3);
    // Greater is strict: 2.5 against a threshold of 2.5 does not pass, while 2.6 does.
    anim->SetFloat("speed", 2.5f);
    engine::Step(kDt);
    EXPECT_EQ(State(), "a");
    anim->SetFloat("speed", 2.6f);
    engine::Step(kDt);
    EXPECT_EQ(State(), "fast");
    // No transition leads out of "fast", so the way back to "a" has to be a direct Play.
    anim->Play("a");
    anim->SetInteger("hp", 0);
    // Makes the speed condition fail, so the result does not depend on which of the two
    // transitions is looked at first: 0 is below 1 for hp, and only "dead" is open.
    anim->SetFloat("speed", 0);
    engine::Step(kDt);
    EXPECT_EQ(State(), "dead");
}

// An animator that found nothing to take looks again once anything its answer rests on changes: a parameter,
// its state, or the controller (a transition added, one given a condition or an exit time after it has run).
TEST_F(AnimatorTest, NothingToTakeIsCheckedAgainAfterEveryChange) {
    auto ctrl = std::make_shared<AnimatorController>();
    // The bool starts as true, so the transition added later is open the moment it exists, without
    // a parameter call that could prompt a new check.
    ctrl->AddParameter("go", AnimatorParameterType::Bool, 1);
    ctrl->AddParameter("n", AnimatorParameterType::Int);
    ctrl->AddState("a", std::make_shared<AnimationClip>("a", 1.0f, true));
    ctrl->AddState("b", std::make_shared<AnimationClip>("b", 1.0f, true));
    ctrl->AddState("c", std::make_shared<AnimationClip>("c", 1.0f, true));
    anim->SetController(ctrl);
    // Lets the animator check once while the controller has no transitions at all, so that it has
    // found nothing to take before the first one is added.
    engine::Step(kDt);
    ctrl->AddTransition("a", "b").When("go");  // added while nothing else changes
    engine::Step(kDt);
    EXPECT_EQ(State(), "b");
    engine::AnimatorTransition& later = ctrl->AddTransition("b", "c");  // no condition yet: never taken
    engine::Step(kDt);
    EXPECT_EQ(State(), "b");
    // n still has its starting value 0, so the condition is met at once. Only the controller has
    // changed, through the reference kept from AddTransition.
    later.When("n", engine::AnimatorConditionMode::Equals, 0);
    engine::Step(kDt);
    EXPECT_EQ(State(), "c");
    engine::AnimatorTransition& back =
        ctrl->AddTransition("c", "a").When("n", engine::AnimatorConditionMode::Greater, 1);
    // Changes the parameter without opening the transition, since 1 is not greater than 1. The
    // next value, 2, does open it.
    anim->SetInteger("n", 1);
    engine::Step(kDt);
    EXPECT_EQ(State(), "c");
    anim->SetInteger("n", 2);
    engine::Step(kDt);
    EXPECT_EQ(State(), "a");
    // A second animator on the same controller keeps its own answer.
    auto& other = GameObject::Create("Other").AddComponent<Animator>();
    other.SetController(ctrl);
    // Parameters belong to the animator and not to the shared controller: here "go" is false while
    // the first animator still has it true.
    other.SetBool("go", false);
    engine::Step(kDt);
    EXPECT_EQ(other.GetCurrentAnimatorStateInfo(0).name, "a");
    other.SetBool("go", true);
    engine::Step(kDt);
    EXPECT_EQ(other.GetCurrentAnimatorStateInfo(0).name, "b");
    // An exit time given after the state has been checked.
    anim->Play("c");
    anim->SetInteger("n", 1);
    // Touches the transition again without opening it: n is 1, which fails both the earlier
    // condition, above 1, and this one, above 5. The state must stay "c".
    back.When("n", engine::AnimatorConditionMode::Greater, 5);
    engine::Step(kDt);
    EXPECT_EQ(State(), "c");
    ctrl->AddTransition("c", "b").AfterExitTime(0.5f);
    // Half of a 1 s clip takes about 30 steps, so 60 leaves room. The loop stops as soon as the
    // state changes, and b is not left again because its only transition needs n to be 0.
    for (int i = 0; i < 60 && State() == "c"; ++i) engine::Step(kDt);
    EXPECT_EQ(State(), "b");
}

TEST_F(AnimatorTest, PlayKeepsARunningStateUnlessATimeIsGiven) {
    anim->SetBool("isRun", true);  // or run would go straight back to idle
    anim->Play("run");
    // 6 steps are 0.1 s, a quarter of the 0.4 s clip, so the time read next is about 0.25. The
    // bound of 0.2 leaves room for rounding.
    engine::StepFrames(6, kDt);
    float t = anim->GetCurrentAnimatorStateInfo().normalizedTime;
    EXPECT_GT(t, 0.2f);
    anim->Play("run");
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, t);
    // The third argument is a normalized start time. Giving one restarts even the state that is
    // already running, which the call without it leaves alone.
    anim->Play("run", 0, 0);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0);
    anim->Play("missing");  // logged, nothing changes
    EXPECT_EQ(State(), "run");
}

TEST_F(AnimatorTest, StateInfoAndSpeed) {
    anim->Play("attack");
    anim->SetSpeed(2);
    engine::StepFrames(6, kDt);  // 0.1 s at speed 2 = 0.2 s of a 0.5 s clip
    auto info = anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("attack"));
    EXPECT_NEAR(info.normalizedTime, 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_FALSE(info.loop);
    // Speed 0 holds the time where it is. At normal speed the 30 steps would pass 0.5 and 1, and
    // Hit and End would be in the list.
    anim->SetSpeed(0);
    engine::StepFrames(30, kDt);
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f, 1e-4f);
    EXPECT_THAT(listener->heard, ElementsAre("Start@1"));
}

TEST_F(AnimatorTest, LoopingClipFiresEachLoopEvenInOneLongFrame) {
    auto tick = std::make_shared<AnimationClip>("tick", 0.1f, true);
    tick->AddEvent(0.5f, "Tick");
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("tick", tick);
    anim->SetController(ctrl);
    engine::Step(0.3f);  // one frame of 0.3 s: three loops, crossing 0.05, 0.15 and 0.25 s
    EXPECT_THAT(listener->heard, ElementsAre("Tick@1", "Tick@1", "Tick@1"));
    // From 0.3 s to 1.3 s the event times are 0.35, 0.45 and so on up to 1.25 s. Both ends lie
    // 0.05 s away from the nearest event, so rounding cannot change the count.
    engine::StepFrames(60, kDt);  // one more second: ten more
    EXPECT_EQ(listener->heard.size(), 13u);
}

TEST_F(AnimatorTest, HandlerMayPlayAnotherStateOrDestroyTheObject) {
    // The handler runs while the same advance still has Hit and End to deliver, since 0.6 s is
    // longer than the whole 0.5 s clip.
    listener->then = [&](const std::string& n) {
        if (n == "Start") anim->Play("idle");  // the rest of attack's events are dropped
    };
    anim->Play("attack");
    engine::Step(0.6f);  // one frame past Start, Hit and End
    EXPECT_THAT(listener->heard, ElementsAre("Start@1"));
    EXPECT_EQ(State(), "idle");

    listener->heard.clear();
    // Destroys the object that holds both the animator and the listener from inside a handler of
    // that listener. The step has to finish without them.
    listener->then = [&](const std::string& n) {
        if (n == "Start") engine::Object::DestroyImmediate(go);
    };
    anim->Play("attack");
    engine::Step(0.6f);
    // The unit was the only object, so the count drops to zero. Nothing may be read through go,
    // anim or listener from here on.
    EXPECT_EQ(engine::World::Get().objectCount(), 0u);
}

TEST_F(AnimatorTest, UnhandledEventsAndUnknownNamesAreLoggedOnce) {
    std::vector<std::string> warnings;
    auto sub = engine::Log::Capture([&](engine::LogLevel l, const std::string& m) {
        if (l == engine::LogLevel::Warning) warnings.push_back(m);
    });
    auto clip = std::make_shared<AnimationClip>("x", 0.1f, true);
    clip->AddEvent(0.5f, "Nobody");
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("x", clip);
    anim->SetController(ctrl);
    // 30 steps are 0.5 s, or five loops of the 0.1 s clip. The event without a handler comes up
    // five times, yet only one warning is expected.
    engine::StepFrames(30, kDt);
    anim->SetBool("nope", true);
    anim->SetBool("nope", true);
    // Setting an unknown parameter does not create it, so it still reads as false. Two writes and
    // this read together give a single warning.
    EXPECT_FALSE(anim->GetBool("nope"));
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& m) { return m.find("Nobody") != std::string::npos; }),
              1);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& m) { return m.find("nope") != std::string::npos; }),
              1);
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvance) {
    anim->Play("attack");
    anim->SetEnabled(false);
    // Longer than the whole attack clip. If time built up while disabled, enabling would deliver
    // Hit and End too, or find the clip over.
    engine::StepFrames(40, kDt);
    EXPECT_THAT(listener->heard, IsEmpty());
    anim->SetEnabled(true);
    engine::Step(kDt);
    // The frame counter went on while the animator stood still, so the first advance after 40 idle
    // frames is frame 41.
    EXPECT_THAT(listener->heard, ElementsAre("Start@41"));
}

// ------------------------------------------------------------------ tracks

TEST_F(AnimatorTest, TracksSwapFramesMoveScaleAndTintChildren) {
    auto& body = GameObject::Create("Body", &go->transform());
    auto& weapon = GameObject::Create("Weapon", &body.transform());
    std::vector<std::string> frames;
    std::vector<engine::Color> tints;
    // Takes the place of writing to a sprite renderer, so the children need none. Both setters
    // refer to local vectors and must not be called after the test body; TearDown removes them.
    engine::AnimationClip::SetDefaultSpriteSetter(
        [&](GameObject& target, const std::string& frame) { frames.push_back(target.name() + ":" + frame); });
    engine::AnimationClip::SetDefaultColorSetter([&](GameObject&, const engine::Color& c) { tints.push_back(c); });

    auto walk = std::make_shared<AnimationClip>("walk", 0.4f, true);
    // Keys are in seconds and paths are relative to the animator's object, with "" for that object
    // itself. Sprite frames do not blend: walk_0 holds until 0.2 s, then walk_1.
    walk->AddSpriteFrames("Body", {{0, "walk_0"}, {0.2f, "walk_1"}});
    walk->AddLocalPosition("Body/Weapon", {{0, Vec3{0, 0, 0}}, {0.4f, Vec3{0.4f, 0, 0}}});
    walk->AddLocalScale("", {{0, Vec3{1, 1, 1}}, {0.4f, Vec3{2, 2, 1}}});
    walk->AddColor("Body", {{0, engine::Color::white()}, {0.4f, engine::Color::black()}});
    walk->AddSpriteFrames("Missing/Child", {{0, "x"}});  // no such child: skipped
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("walk", walk);
    anim->SetController(ctrl);

    engine::StepFrames(6, kDt);  // 0.1 s
    // 0.1 s is a quarter of the way to the key at 0.4 s, so x is 0.1, the scale goes from 1 to
    // 1.25 and white darkens to 0.75.
    EXPECT_NEAR(weapon.transform().localPosition().x, 0.1f, 1e-4f);
    EXPECT_NEAR(go->transform().localScale().x, 1.25f, 1e-4f);
    EXPECT_NEAR(tints.back().r, 0.75f, 1e-4f);
    engine::StepFrames(12, kDt);                                     // 0.3 s
    EXPECT_THAT(frames, ElementsAre("Body:walk_0", "Body:walk_1"));  // applied on key changes only
    engine::StepFrames(6, kDt);                                      // past the loop: back to frame 0
    EXPECT_THAT(frames, ElementsAre("Body:walk_0", "Body:walk_1", "Body:walk_0"));
}

TEST_F(AnimatorTest, CrossFadeBlendsTheSameProperty) {
    auto& body = GameObject::Create("Body", &go->transform());
    auto left = std::make_shared<AnimationClip>("left", 1.0f, true);
    // A track with one key gives the same value at every time, so whatever lies between -1 and 1
    // below can only come from the fade.
    left->AddLocalPosition("Body", {{0, Vec3{-1, 0, 0}}});
    auto right = std::make_shared<AnimationClip>("right", 1.0f, true);
    right->AddLocalPosition("Body", {{0, Vec3{1, 0, 0}}});
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("left", left);
    ctrl->AddState("right", right);
    anim->SetController(ctrl);
    engine::Step(kDt);
    EXPECT_FLOAT_EQ(body.transform().localPosition().x, -1);
    // The fade length is in seconds: 0.2 s is 12 steps. After 6 both clips count half, and -1 and
    // 1 cancel out to 0.
    anim->CrossFadeInFixedTime("right", 0.2f);
    EXPECT_TRUE(anim->IsInTransition(0));
    // The target counts as the current state from the start of the fade, not from its end.
    EXPECT_EQ(State(), "right");
    engine::StepFrames(6, kDt);  // half-way
    EXPECT_NEAR(body.transform().localPosition().x, 0, 1e-3f);
    // One step more than the 6 that remain, so that rounding cannot leave the fade just short of
    // its end.
    engine::StepFrames(7, kDt);
    EXPECT_FALSE(anim->IsInTransition(0));
    EXPECT_FLOAT_EQ(body.transform().localPosition().x, 1);
}

}  // namespace

namespace {
TEST(AnimatorSpriteRenderer, FramesAndTintReachTheSpriteRendererByDefault) {
    // Setters an earlier run installed are gone once the engine is reset.
    int custom = 0;
    // These setters only count their calls. If the reset below left them installed, custom would
    // rise and the renderer would stay unchanged.
    engine::AnimationClip::SetDefaultSpriteSetter([&](engine::GameObject&, const std::string&) { ++custom; });
    engine::AnimationClip::SetDefaultColorSetter([&](engine::GameObject&, const engine::Color&) { ++custom; });
    engine::ResetEngine();
    auto& go = engine::GameObject::Create("Knight");
    auto& body = engine::GameObject::Create("Body", &go.transform());
    auto& renderer = body.AddComponent<engine::SpriteRenderer>();
    auto clip = std::make_shared<engine::AnimationClip>("walk", 0.5f, false);
    clip->AddSpriteFrames("Body", {{0, "knight_walk_0"}, {0.25f, "knight_walk_1"}});
    clip->AddColor("Body", {{0, engine::Color::white()}, {0.5f, engine::Color::red()}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("walk", clip);
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetController(controller);
    animator.Play("walk");
    engine::StepFrames(40);
    ASSERT_NE(renderer.sprite(), nullptr);
    // The clip does not loop, so once it is over the last sprite key and the end tint stay in
    // place.
    EXPECT_EQ(renderer.sprite()->name(), "knight_walk_1");
    EXPECT_EQ(renderer.color(), engine::Color::red());
    EXPECT_EQ(custom, 0);
    engine::ResetEngine();
}
}  // namespace

namespace {
TEST(AnimatorSpriteRenderer, TintFollowsTheRendererTheTargetHasNowAndASetterInstalledLater) {
    // The animator keeps the target's renderer between applies: a renderer swapped for another, or a default
    // setter installed while the clip plays, must still be the one that is used.
    engine::ResetEngine();
    auto& go = engine::GameObject::Create("Knight");
    auto& body = engine::GameObject::Create("Body", &go.transform());
    auto* first = &body.AddComponent<engine::SpriteRenderer>();
    auto clip = std::make_shared<engine::AnimationClip>("fade", 1.0f, /*loop=*/true);
    clip->AddColor("Body", {{0, engine::Color::white()}, {1, engine::Color::black()}});
    clip->AddSpriteFrames("Body", {{0, "fade_0"}, {0.5f, "fade_1"}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("fade", clip);
    go.AddComponent<engine::Animator>().SetController(controller);
    engine::StepFrames(3);
    // Red serves as a marker: a fade from white to black gives only greys, so a renderer that is
    // still red has not been tinted.
    EXPECT_NE(first->color(), engine::Color::red());
    ASSERT_NE(first->sprite(), nullptr);
    EXPECT_EQ(first->sprite()->name(), "fade_0");

    // Removes only the renderer; the body stays. A renderer that the animator kept from the first
    // steps is now gone, and it has to find the new one.
    engine::Object::DestroyImmediate(first);
    auto& second = body.AddComponent<engine::SpriteRenderer>();
    second.SetColor(engine::Color::red());
    engine::StepFrames(40);  // past the frame key
    EXPECT_NE(second.color(), engine::Color::red());
    ASSERT_NE(second.sprite(), nullptr);
    EXPECT_EQ(second.sprite()->name(), "fade_1");

    std::vector<engine::Color> tints;
    int frames = 0;
    engine::AnimationClip::SetDefaultColorSetter([&](GameObject&, const engine::Color& c) { tints.push_back(c); });
    engine::AnimationClip::SetDefaultSpriteSetter([&](GameObject&, const std::string&) { ++frames; });
    second.SetColor(engine::Color::red());
    engine::StepFrames(40);  // crosses the next frame key too
    // The tint now goes to the setter instead of the renderer, so the red from just before stays.
    EXPECT_EQ(second.color(), engine::Color::red());
    // A tint track is applied in every step, 40 calls for 40 steps, while the sprite setter is
    // called only when the key changes.
    EXPECT_EQ(tints.size(), 40u);
    EXPECT_GE(frames, 1);
    engine::ResetEngine();
}
}  // namespace

namespace {
// A pawn whose only clip ends after 0.25 s and is then held. Build needs a freshly reset engine,
// and the fixture must stay where it is afterwards, because the float track's setter keeps its
// address.
struct HeldFixture {
    engine::GameObject* go = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* mark = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
    Listener* listener = nullptr;
    std::vector<float> custom;
    void Build() {
        go = &engine::GameObject::Create("Pawn");
        body = &engine::GameObject::Create("Body", &go->transform());
        mark = &engine::GameObject::Create("Mark", &body->transform());
        renderer = &body->AddComponent<engine::SpriteRenderer>();
        listener = &go->AddComponent<Listener>();
        auto die = std::make_shared<engine::AnimationClip>("die", 0.25f, false);
        die->AddLocalRotation("Body", {{0, 0.0f}, {0.25f, 90.0f}});
        die->AddLocalPosition("Body", {{0, Vec3{0, 0, 0}}, {0.25f, Vec3{0, -0.5f, 0}}});
        die->AddColor("Body", {{0, engine::Color::white()}, {0.25f, engine::Color::black()}});
        die->AddFloatTrack("", "fade", {{0, 0.0f}, {0.25f, 1.0f}},
                           [this](GameObject&, const float& v) { custom.push_back(v); });
        die->AddEvent(1.0f, "End");
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddState("die", die);
        go->AddComponent<engine::Animator>().SetController(controller);
    }
};

TEST(AnimatorHeldClip, AHeldEndLeavesTheTargetUnmovedButStillWinsOverOtherWriters) {
    engine::ResetEngine();
    HeldFixture f;
    f.Build();
    engine::StepFrames(30);  // well past the end
    engine::Transform& body = f.body->transform();
    // Exact comparison is meant here: a held clip gives the value of its last key, with no
    // rounding left from blending.
    EXPECT_EQ(body.localRotation(), 90.0f);
    EXPECT_EQ(body.localPosition(), (Vec3{0, -0.5f, 0}));
    // The version shows whether a transform has been moved. If the held clip counted as a move in
    // each step, the version would rise, and the child's with it.
    uint32_t bodyVersion = body.version(), markVersion = f.mark->transform().version();
    engine::StepFrames(5);
    EXPECT_EQ(body.version(), bodyVersion);  // the same placement is not a move
    EXPECT_EQ(f.mark->transform().version(), markVersion);
    // Someone else turns and moves the target: the clip puts it back at its next advance.
    body.SetLocalRotation(10);
    body.SetLocalPosition({3, 3, 0});
    engine::Step(kDt);
    EXPECT_EQ(body.localRotation(), 90.0f);
    EXPECT_EQ(body.localPosition(), (Vec3{0, -0.5f, 0}));
    // Mark has no offset of its own, so it sits exactly where its parent is, whatever the parent's
    // rotation.
    EXPECT_EQ(f.mark->transform().position(), (Vec3{0, -0.5f, 0}));  // the child follows its parent back
    engine::ResetEngine();
}

TEST(AnimatorHeldClip, WhileNothingDrawsTintsAreSkippedAndEverythingElsePlays) {
    engine::ResetEngine();
    engine::Graphics::SetNothingDraws(true);
    HeldFixture f;
    f.Build();
    // A marker again: the clip would end on black, so red means that no tint was written.
    f.renderer->SetColor(engine::Color::red());
    engine::StepFrames(30);
    EXPECT_EQ(f.renderer->color(), engine::Color::red());  // only a picture would show it
    EXPECT_EQ(f.body->transform().localRotation(), 90.0f);
    EXPECT_FALSE(f.custom.empty());
    // A float track with its own setter still runs, as only tints are left out. It ends on its
    // last key.
    EXPECT_EQ(f.custom.back(), 1.0f);
    EXPECT_THAT(f.listener->heard, ElementsAre(::testing::StartsWith("End@")));
    // Once something draws, the tint is applied again.
    ASSERT_TRUE(engine::Graphics::InitSoftware(16, 16));
    // The clip ended long ago, yet this one step must write its end tint: a tint left out earlier
    // is still owed.
    engine::Step(kDt);
    EXPECT_EQ(f.renderer->color(), engine::Color::black());
    engine::Graphics::Shutdown();
    engine::ResetEngine();
}
// A pawn's death as the battle plays it: placement and tint tracks on a child, held at the end.
struct EndPoseFixture {
    GameObject* pawn = nullptr;
    GameObject* body = nullptr;
    // A checked reference and not a plain pointer, because one case destroys the body together
    // with its renderer and the test must be able to tell.
    engine::Ref<engine::SpriteRenderer> renderer;
    Listener* listener = nullptr;
    Animator* anim = nullptr;
    // Kept so that a case can change the clip while the controller is already using it.
    std::shared_ptr<AnimationClip> die;
    void Build() {
        pawn = &GameObject::Create("Pawn");
        body = &GameObject::Create("Body", &pawn->transform());
        renderer = &body->AddComponent<engine::SpriteRenderer>();
        listener = &pawn->AddComponent<Listener>();
        die = std::make_shared<AnimationClip>("die", 0.25f, false);
        die->AddLocalRotation("Body", {{0, 0.0f}, {0.25f, 90.0f}});
        die->AddLocalPosition("Body", {{0, Vec3{0, 0, 0}}, {0.25f, Vec3{0, -0.5f, 0}}});
        die->AddLocalScale("Body", {{0, Vec3{1, 1, 1}}, {0.25f, Vec3{0.5f, 0.5f, 1}}});
        die->AddColor("Body", {{0, engine::Color::white()}, {0.25f, engine::Color::black()}});
        die->AddEvent(1.0f, "End");
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("die", die);
        anim = &pawn->AddComponent<Animator>();
        anim->SetController(controller);
    }
    // Looks the child up by name at every call, so after a disturbance it may be a different
    // object from the one in body.
    engine::Transform& Body() const { return pawn->transform().Find("Body")->gameObject().transform(); }
};

TEST(AnimatorHeldClip, AnEndedClipHoldsItsPoseOnWhateverItsTargetIsAfterEveryChange) {
    struct Case {
        const char* what;
        std::function<void(EndPoseFixture&)> disturb;
        Vec3 position;  // of whatever is the pawn's "Body" afterwards
        float rotation;
        Vec3 scale;
        // Differs from rotation only where the old target has left the pawn: the new "Body" stays
        // at 0 while the old one is held at 90.
        float targetRotation;  // of the object the clip animates (body)
    };
    const Vec3 kEndPosition{0, -0.5f, 0}, kEndScale{0.5f, 0.5f, 1};
    const Case cases[] = {
        {"left alone", [](EndPoseFixture&) {}, kEndPosition, 90, kEndScale, 90},
        {"another writer turns, moves and scales it",
         [](EndPoseFixture& f) {
             f.body->transform().SetLocalRotation(10);
             f.body->transform().SetLocalPosition({3, 3, 0});
             f.body->transform().SetLocalScale({2, 2, 2});
         },
         kEndPosition, 90, kEndScale, 90},
        {"only the scale is changed", [](EndPoseFixture& f) { f.body->transform().SetLocalScale({2, 2, 2}); },
         kEndPosition, 90, kEndScale, 90},
        {"the target is destroyed and a new one takes its name",
         [](EndPoseFixture& f) {
             engine::Object::DestroyImmediate(f.body);
             // body is pointed at the replacement, because the checks below read through it and
             // the old object no longer exists.
             f.body = &GameObject::Create("Body", &f.pawn->transform());
         },
         kEndPosition, 90, kEndScale, 90},
        {"the target moves away and a new one takes its name: the clip keeps the old target",
         [](EndPoseFixture& f) {
             f.body->transform().SetParent(nullptr, false);
             // Turned on purpose, so that finding 90 afterwards proves the clip still writes to
             // this object and has not just left it alone.
             f.body->transform().SetLocalRotation(10);
             GameObject::Create("Body", &f.pawn->transform());
         },
         Vec3{}, 0, Vec3{1, 1, 1}, 90},
        {"a child is destroyed under the target",
         [](EndPoseFixture& f) {
             engine::Object::DestroyImmediate(GameObject::Create("Mark", &f.body->transform()));
             f.body->transform().SetLocalRotation(10);
         },
         kEndPosition, 90, kEndScale, 90},
        {"the clip is made shorter: its end is earlier in the keys",
         [](EndPoseFixture& f) { f.die->SetLength(0.125f); }, Vec3{0, -0.25f, 0}, 45, Vec3{0.75f, 0.75f, 1}, 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new world and a new fixture, so what one disturbance leaves behind
        // cannot reach the next.
        engine::ResetEngine();
        engine::Graphics::SetNothingDraws(true);
        EndPoseFixture f;
        f.Build();
        f.renderer->SetColor(engine::Color::red());
        engine::StepFrames(30);  // well past the end
        // The normalized time does not stop at 1 when a clip is held. 30 steps are 0.5 s, about 2
        // lengths of this clip, and it must go on growing.
        float before = f.anim->GetCurrentAnimatorStateInfo().normalizedTime;
        c.disturb(f);
        engine::StepFrames(2);
        engine::Transform& body = f.Body();
        EXPECT_EQ(body.localPosition(), c.position);
        EXPECT_EQ(body.localRotation(), c.rotation);
        EXPECT_EQ(body.localScale(), c.scale);
        EXPECT_EQ(f.body->transform().localRotation(), c.targetRotation);
        EXPECT_GT(f.anim->GetCurrentAnimatorStateInfo().normalizedTime, before);  // the time still runs
        EXPECT_THAT(f.listener->heard, ElementsAre(::testing::StartsWith("End@")));  // and ended once
        if (auto* r = f.renderer.get()) EXPECT_EQ(r->color(), engine::Color::red());  // no tint while nothing draws
        // Switched back in each pass, so the setting does not outlast the loop.
        engine::Graphics::SetNothingDraws(false);
    }
    engine::ResetEngine();
}

TEST(AnimatorHeldClip, AnEndedClipTintsOnceSomethingDrawsAndFiresItsEndAgainWhenPlayedFromIt) {
    engine::ResetEngine();
    engine::Graphics::SetNothingDraws(true);
    EndPoseFixture f;
    f.Build();
    f.renderer->SetColor(engine::Color::red());
    engine::StepFrames(30);
    EXPECT_EQ(f.renderer->color(), engine::Color::red());
    ASSERT_TRUE(engine::Graphics::InitSoftware(16, 16));
    engine::Step(kDt);
    EXPECT_EQ(f.renderer->color(), engine::Color::black());
    f.renderer->SetColor(engine::Color::red());  // while something draws the end tint is held against others
    engine::Step(kDt);
    EXPECT_EQ(f.renderer->color(), engine::Color::black());
    engine::Graphics::Shutdown();
    // Starts the ended clip at its very end. An event at exactly the start time counts as reached,
    // just as one at 0 does, so End is heard a second time in the next step.
    f.anim->Play("die", -1, 1.0f);
    engine::Step(kDt);
    EXPECT_EQ(f.listener->heard.size(), 2u);
    engine::ResetEngine();
}

TEST(AnimationClipTime, ALoopWrapsExactlyAsFmodAndAClipThatEndsHoldsItsEnd) {
    // Frame by frame as an animator adds its time, over many loops, for lengths that are and are not exact
    // in binary.
    for (float length : {1.2f, 0.5f, 0.4f, 1.0f / 3, 0.7f, 2.5f}) {
        AnimationClip loop("loop", length, true);
        float time = 0;
        for (int frame = 0; frame < 20000; ++frame) {
            // Every seventh frame is twice as long, so the times do not fall into a regular
            // pattern. The sum reaches about 381 s, roughly 950 loops of the 0.4 s clip.
            time += kDt * (frame % 7 == 0 ? 2.0f : 1.0f);
            float expected = time < length ? time : std::fmod(time, length);
            // Compares bits, so even the smallest rounding difference from fmod counts. The
            // assertion stops at the first mismatch instead of reporting thousands.
            ASSERT_EQ(std::bit_cast<uint32_t>(loop.LocalTime(time)), std::bit_cast<uint32_t>(expected))
                << "length " << length << " time " << time;
        }
    }
    struct Case {
        float length;
        bool loop;
        float time, expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // An exact multiple of the length wraps to 0 and not to the length, a negative time gives 0,
    // and a length of 0 gives 0 with or without looping. With 3e12 s over 0.1 s the number of
    // loops is far too large for a 32-bit integer, yet the result must still equal fmod.
    const Case cases[] = {
        {0.5f, true, 1.0f, 0.0f},         {0.5f, true, 1.25f, 0.25f},           {0.5f, true, -3.0f, 0.0f},
        {0.1f, true, 1e6f, std::fmod(1e6f, 0.1f)}, {0.1f, true, 3e12f, std::fmod(3e12f, 0.1f)},
        {0.5f, false, 0.2f, 0.2f},        {0.5f, false, 7.0f, 0.5f},            {0.0f, true, 3.0f, 0.0f},
        {0.0f, false, 3.0f, 0.0f},
    };
    for (const auto& c : cases) {
        AnimationClip clip("c", c.length, c.loop);
        // The bits also tell 0 from -0: fmod of -3 by 0.5 would be -0, while the table expects
        // plain 0.
        EXPECT_EQ(std::bit_cast<uint32_t>(clip.LocalTime(c.time)), std::bit_cast<uint32_t>(c.expected))
            << c.length << " " << c.loop << " " << c.time;
    }
    // fmod of an infinite time is NaN, and the loop gives the same. It stands outside the table
    // because its bits are not fixed and NaN never equals itself.
    EXPECT_TRUE(std::isnan(AnimationClip("c", 0.5f, true).LocalTime(inf)));
}

}  // namespace
