/*
 * Feeds made-up finger, key and focus events into the input layer and checks what it reports after
 * each stepped frame. Injected events wait in a queue until the next frame, so the tests alternate
 * between injecting and stepping. The checks climb from the state of single fingers and keys,
 * through actions built from JSON, to the listener lists that deliver the events. Input state is
 * reached through static calls and shared by the whole process, so the fixture resets the engine
 * before and after each test.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/finger.h"
#include "engine/input/input_action.h"
#include "engine/input/keyboard.h"
#include "engine/time/frame_loop.h"

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        engine::Input::EnsureInstalled();
    }
    void TearDown() override { engine::ResetEngine(); }
    void Frame() { engine::Step(1.0f / 60); }
};

// Writes each finger event as text in the form event:finger:phase:x, so a whole drag can be
// compared in one go: "down:0:1:100" is finger 0 in phase value 1 at x = 100, the fraction cut
// off.
struct Recorder : engine::Component {
    std::vector<std::string> log;
    engine::Finger* last = nullptr;
    void Record(const char* what, engine::Finger& f) {
        // Kept so that a test can check that events hand over the same object as Fingers::Get, not
        // a copy.
        last = &f;
        auto& t = f.currentTouch();
        log.push_back(std::string(what) + ":" + std::to_string(f.index()) + ":" +
                      std::to_string(static_cast<int>(t.phase)) + ":" +
                      std::to_string(static_cast<int>(t.screenPosition.x)));
    }
    void OnDown(engine::Finger& f) { Record("down", f); }
    void OnMove(engine::Finger& f) { Record("move", f); }
    void OnUp(engine::Finger& f) { Record("up", f); }
    void OnValue(int v) { log.push_back(std::to_string(v)); }
};

TEST_F(InputTest, FingerDragGoesThroughItsPhasesWithOneIdentity) {
    engine::Fingers::Enable();
    auto& rec = engine::GameObject::Create("rec").AddComponent<Recorder>();
    engine::Fingers::onFingerDown.AddListener(&rec, &Recorder::OnDown);
    engine::Fingers::onFingerMove.AddListener(&rec, &Recorder::OnMove);
    engine::Fingers::onFingerUp.AddListener(&rec, &Recorder::OnUp);
    engine::Finger& f0 = engine::Fingers::Get(0);

    engine::Input::InjectFingerDown(0, {100, 200});
    Frame();
    EXPECT_EQ(f0.currentTouch().phase, engine::TouchPhase::Began);
    EXPECT_TRUE(f0.currentTouch().valid && f0.currentTouch().isInProgress);
    engine::Input::InjectFingerMove(0, {150, 200});
    Frame();
    EXPECT_EQ(f0.currentTouch().phase, engine::TouchPhase::Moved);
    // The delta is measured from the touch's previous position: 150 - 100 = 50.
    EXPECT_FLOAT_EQ(f0.currentTouch().delta.x, 50);
    // A frame without any event for a held finger turns Moved into Stationary.
    Frame();
    EXPECT_EQ(f0.currentTouch().phase, engine::TouchPhase::Stationary);
    engine::Input::InjectFingerUp(0, {150, 200});
    Frame();
    EXPECT_EQ(f0.currentTouch().phase, engine::TouchPhase::Ended);
    // The ended touch stays readable for this one frame, so up listeners and polling code can
    // still see where it ended; the next frame invalidates it.
    EXPECT_TRUE(f0.currentTouch().valid);
    EXPECT_FALSE(f0.currentTouch().isInProgress);
    Frame();
    EXPECT_FALSE(f0.currentTouch().valid);  // the touch is over

    using V = std::vector<std::string>;
    // Five frames ran but only three left an entry: neither the stationary frame nor the one after
    // the end raises an event.
    EXPECT_EQ(rec.log, (V{"down:0:1:100", "move:0:2:150", "up:0:4:150"}));
    EXPECT_EQ(rec.last, &f0);
    EXPECT_EQ(&engine::Fingers::Get(0), &f0);  // the same finger object every time

    // Unsubscribed listeners and a disabled facility hear nothing more.
    engine::Fingers::onFingerDown.RemoveListener(&rec, &Recorder::OnDown);
    // The move and up listeners are still attached, so the unchanged log shows that a bare down
    // reaches neither of them.
    engine::Input::InjectFingerDown(0, {1, 1});
    Frame();
    EXPECT_EQ(rec.log.size(), 3u);
    engine::Fingers::Disable();
    // The up listener was never removed, so the silence here comes from Disable alone.
    engine::Input::InjectFingerUp(0, {1, 1});
    Frame();
    EXPECT_EQ(rec.log.size(), 3u);
}

TEST_F(InputTest, FocusLossLeavesAStaleFingerWithoutAnUpEvent) {
    engine::Fingers::Enable();
    int ups = 0;
    engine::Fingers::onFingerUp.AddListener([&](engine::Finger&) { ++ups; });
    engine::Input::InjectFingerDown(1, {10, 10});
    Frame();
    // Copied as a number, because the slot's touch is replaced when finger 1 goes down again
    // below.
    const int firstTouch = engine::Fingers::Get(1).currentTouch().touchId;
    engine::InputEvent lost;
    lost.type = engine::InputEventType::FocusLost;
    engine::Input::Enqueue(lost);
    Frame();
    const engine::Touch& t = engine::Fingers::Get(1).currentTouch();
    EXPECT_FALSE(t.isInProgress);
    // Canceled rather than Ended, and with no up event: code that acts on onFingerUp alone would
    // go on believing the finger is held, so it has to look at isInProgress as well.
    EXPECT_EQ(t.phase, engine::TouchPhase::Canceled);
    EXPECT_EQ(ups, 0);
    EXPECT_TRUE(engine::Fingers::activeFingers().empty());
    // The slot's next touch is told apart from the stale one.
    engine::Input::InjectFingerDown(1, {20, 20});
    Frame();
    EXPECT_TRUE(engine::Fingers::Get(1).currentTouch().isInProgress);
    EXPECT_NE(engine::Fingers::Get(1).currentTouch().touchId, firstTouch);
}

TEST_F(InputTest, KeysArePressedForExactlyOneFrame) {
    engine::Input::InjectKeyPress(engine::Key::S);
    EXPECT_FALSE(engine::Keyboard::WasPressedThisFrame(engine::Key::S));  // applied in the next frame
    Frame();
    EXPECT_TRUE(engine::Keyboard::WasPressedThisFrame(engine::Key::S));
    EXPECT_TRUE(engine::Keyboard::IsPressed(engine::Key::S));
    // The press queued both down and up, yet the first frame showed the key as held. The release
    // is held back to this frame, so that even the shortest press is visible for one whole frame.
    Frame();
    EXPECT_FALSE(engine::Keyboard::WasPressedThisFrame(engine::Key::S));
    EXPECT_TRUE(engine::Keyboard::WasReleasedThisFrame(engine::Key::S));
    EXPECT_FALSE(engine::Keyboard::IsPressed(engine::Key::S));
    EXPECT_EQ(engine::Keyboard::FromName("F12"), engine::Key::F12);
    EXPECT_EQ(engine::Keyboard::FromName("leftCtrl"), engine::Key::LeftCtrl);
    // Unknown names give None instead of failing.
    EXPECT_EQ(engine::Keyboard::FromName("nonsense"), engine::Key::None);
}

// Screenshot is bound once for the keyboard and once for the gamepad. Navigate is a composite with
// only its up and right parts, so W alone gives (0, 1) and D alone (1, 0).
constexpr const char* kActions = R"({
  "name": "TestActions",
  "maps": [
    {"name": "Debug", "actions": [{"name": "Screenshot", "type": "Button"}],
     "bindings": [{"path": "<Keyboard>/f12", "action": "Screenshot", "groups": "Keyboard&Mouse"},
                  {"path": "<Gamepad>/start", "action": "Screenshot", "groups": "Gamepad"}]},
    {"name": "UI", "actions": [{"name": "Navigate", "type": "Value"}, {"name": "Point", "type": "PassThrough"}],
     "bindings": [{"name": "WASD", "path": "2DVector", "action": "Navigate", "isComposite": true},
                  {"name": "up", "path": "<Keyboard>/w", "action": "Navigate", "isPartOfComposite": true},
                  {"name": "right", "path": "<Keyboard>/d", "action": "Navigate", "isPartOfComposite": true},
                  {"path": "<Pointer>/position", "action": "Point"}]}
  ],
  "controlSchemes": [{"name": "Keyboard&Mouse"}, {"name": "Gamepad"}]
})";

TEST_F(InputTest, ActionMapsReportStartedPerformedCanceled) {
    auto asset = engine::InputActionAsset::FromJson(kActions);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->controlSchemes().size(), 2u);
    auto* shot = asset->FindAction("Debug/Screenshot");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->bindings().size(), 1u);  // the gamepad binding is skipped
    std::vector<std::string> phases;
    shot->started.AddListener([&](auto&) { phases.push_back("started"); });
    shot->performed.AddListener([&](auto&) { phases.push_back("performed"); });
    shot->canceled.AddListener([&](auto&) { phases.push_back("canceled"); });

    // Two frames are needed for a full press, one for the down and one for the release, so neither
    // half is left over to reach the action once it is enabled.
    engine::Input::InjectKeyPress(engine::Key::F12);
    Frame();
    Frame();
    EXPECT_TRUE(phases.empty());  // not enabled yet

    asset->Enable();
    EXPECT_TRUE(asset->enabled());
    engine::Input::InjectKeyDown(engine::Key::F12);
    Frame();
    EXPECT_TRUE(shot->WasPressedThisFrame());
    engine::Input::InjectKeyUp(engine::Key::F12);
    Frame();
    // The down frame yields both started and performed; the up frame yields canceled.
    EXPECT_EQ(phases, (std::vector<std::string>{"started", "performed", "canceled"}));

    // A composite value: W and D give (1, 1).
    auto* nav = asset->FindAction("Navigate");
    int performed = 0;
    nav->performed.AddListener([&](auto& ctx) {
        ++performed;
        EXPECT_EQ(ctx.ReadValueVec2(), (engine::Vec2{1, 1}));
    });
    engine::Input::InjectKeyDown(engine::Key::W);
    // Both keys go down before the same frame, so the action performs once with the combined
    // value, not once per key. The vector is not scaled to length 1, which would give about 0.71
    // for each part.
    engine::Input::InjectKeyDown(engine::Key::D);
    Frame();
    EXPECT_EQ(performed, 1);

    // Disabling the map takes its actions with it, so the press that follows must leave phases
    // empty.
    asset->FindActionMap("Debug")->Disable();
    EXPECT_FALSE(shot->enabled());
    phases.clear();
    engine::Input::InjectKeyPress(engine::Key::F12);
    Frame();
    Frame();
    EXPECT_TRUE(phases.empty());
    // Text that doesn't parse gives a null asset, not an exception.
    EXPECT_EQ(engine::InputActionAsset::FromJson("{not json"), nullptr);
}

// Key-bound actions reuse their reading over frames without key changes: what follows a quiet stretch (a
// release, another key, keys let go without up events) must still reach them, and only once.
TEST_F(InputTest, KeyBoundActionsFollowTheKeyboardAcrossQuietFrames) {
    auto asset = engine::InputActionAsset::FromJson(kActions);
    ASSERT_TRUE(asset);
    asset->Enable();
    auto* nav = asset->FindAction("Navigate");
    auto* shot = asset->FindAction("Debug/Screenshot");
    std::vector<std::string> log;
    for (auto* a : {nav, shot}) {
        std::string n = a->name();
        a->started.AddListener([&log, n](auto&) { log.push_back(n + " started"); });
        // The name is captured by value because n ends with each pass of the loop, while log
        // outlives the listeners' use of it.
        a->performed.AddListener([&log, n](auto& ctx) {
            // std::to_string writes six decimals, hence "1.000000,0.000000" in the expected lines;
            // a pressed button reads as (1, 0).
            log.push_back(n + " performed " + std::to_string(ctx.ReadValueVec2().x) + "," +
                          std::to_string(ctx.ReadValueVec2().y));
        });
        a->canceled.AddListener([&log, n](auto&) { log.push_back(n + " canceled"); });
    }
    auto quiet = [&](int frames) {
        for (int i = 0; i < frames; ++i) Frame();
    };
    struct Step {
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    using engine::Input;
    using engine::Key;
    // The steps build on each other: each starts with the keys the one before left held. D goes
    // down while W is held, for example, so the value moves from (0, 1) to (1, 1) without a second
    // started.
    const std::vector<Step> steps = {
        {[] { Input::InjectKeyDown(Key::W); }, {"Navigate started", "Navigate performed 0.000000,1.000000"}},
        {[] {}, {}},  // held: nothing new
        {[] { Input::InjectKeyDown(Key::D); }, {"Navigate performed 1.000000,1.000000"}},
        {[] { Input::InjectKeyUp(Key::W); }, {"Navigate performed 1.000000,0.000000"}},
        {[] { Input::InjectKeyUp(Key::D); }, {"Navigate canceled"}},
        {[] { Input::InjectKeyDown(Key::F12); }, {"Screenshot started", "Screenshot performed 1.000000,0.000000"}},
        {[] {}, {}},
        {[] { Input::InjectKeyUp(Key::F12); }, {"Screenshot canceled"}},
        // Let go without up events (focus lost) while held.
        {[] { Input::InjectKeyDown(Key::D); }, {"Navigate started", "Navigate performed 1.000000,0.000000"}},
        {[] { engine::Keyboard::ReleaseAll(); }, {"Navigate canceled"}},
        // Pressed and released inside one frame.
        {[] { Input::InjectKeyPress(Key::F12); },
         {"Screenshot started", "Screenshot performed 1.000000,0.000000", "Screenshot canceled"}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        log.clear();
        steps[i].act();
        // The first frame applies the change and the others bring nothing new, so an action that
        // reported its value again would show up as an extra entry. A press within one frame needs
        // two of the four, since its release comes a frame later.
        quiet(4);
        EXPECT_EQ(log, steps[i].expected) << "step " << i;
    }
}

TEST_F(InputTest, MulticastListenersOfDestroyedOwnersAreDropped) {
    engine::MulticastEvent<int> ev;
    auto& a = engine::GameObject::Create("a").AddComponent<Recorder>();
    int calls = 0;
    // Not a component, so its lifetime is not tied to any game object; it simply has to live as
    // long as the event may call it.
    struct Plain {
        int* calls;
        void On(int) { ++*calls; }
    } plain{&calls};
    ev.AddListener(&plain, &Plain::On);
    ev.AddListener(&a, &Recorder::OnValue);
    ev.Invoke(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(a.log.size(), 1u);
    // Destroyed at once, not at the end of a frame, so from here on the reference a must not be
    // used. That is why the checks below look only at the other listener and the count.
    engine::Object::DestroyImmediate(&a.gameObject());
    ev.Invoke(2);  // must not touch the destroyed component
    EXPECT_EQ(calls, 2);
    // The destroyed owner no longer counts as a listener, although nobody removed it by hand.
    EXPECT_EQ(ev.listenerCount(), 1);
    EXPECT_TRUE(ev.RemoveListener(&plain, &Plain::On));
    EXPECT_EQ(ev.listenerCount(), 0);
}

}  // namespace
