// The game's input actions: the three maps and five schemes of the embedded description, schemes looked up
// once, and the map views' callback lists.
#include "battle_ui/input/game_input_actions.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/input/input.h"
#include "tests/support/harness.h"

namespace {

// Counts the screenshot callbacks it receives, whatever phase the action is in, so one full key
// press adds three. The last test uses it to see which registered instances are still being
// called.
class Counting : public GameInputActions::IDebugActions {
public:
    int calls = 0;
    void OnScreenshot(GameInputActions::Context&) override { ++calls; }
};

class InputActionsTest : public testsupport::EngineTest {};

TEST_F(InputActionsTest, TheDescriptionHoldsThreeMapsTwelveActionsAndFiveSchemes) {
    GameInputActions actions;
    EXPECT_EQ(actions.asset()->actionMaps().size(), 3u);
    EXPECT_EQ(actions.actions().size(), 12u);
    EXPECT_EQ(actions.UI().Click().name(), "Click");
    EXPECT_EQ(actions.Touch().TouchInput().name(), "TouchInput");
    // The path is the map's name, a slash and the action's name. Addresses are compared: the
    // search and the accessor must give the same object, not an equal one.
    EXPECT_EQ(actions.FindAction("Debug/Screenshot"), &actions.Debug().Screenshot());
    EXPECT_TRUE(actions.Contains(&actions.UI().Navigate()));
    EXPECT_EQ(actions.FindAction("Jump"), nullptr);
    // An unknown name gives null by default and throws only when asked to.
    EXPECT_THROW(actions.FindAction("Jump", /*throwIfNotFound=*/true), std::runtime_error);
    EXPECT_EQ(actions.controlSchemes().size(), 5u);
    EXPECT_EQ(actions.TouchScheme().name, "Touch");
}

TEST_F(InputActionsTest, ASchemeIsSearchedOnceAndKeptAfterwards) {
    GameInputActions actions;
    // Creating the actions searches for no scheme; each is looked up at its first use.
    EXPECT_EQ(actions.schemeSearches(), 0);
    EXPECT_EQ(actions.KeyboardMouseScheme().index, 0);
    EXPECT_EQ(actions.KeyboardMouseScheme().index, 0);
    // Two reads, one search. The scheme found sits at index 0, so 0 has to count as a found result
    // and not as "not looked up yet".
    EXPECT_EQ(actions.schemeSearches(), 1);
    EXPECT_EQ(actions.XRScheme().name, "XR");
    // Each scheme is remembered separately, so the first use of another one costs one more search.
    EXPECT_EQ(actions.schemeSearches(), 2);
}

TEST_F(InputActionsTest, ACallbackInstanceIsAddedOnceRemovedAndReplaced) {
    GameInputActions actions;
    actions.Enable();
    // Declared after the actions and so destroyed before them; the list holds neither counter by
    // then.
    Counting a, b;
    actions.Debug().AddCallbacks(&a);
    actions.Debug().AddCallbacks(&a);
    actions.Debug().AddCallbacks(nullptr);
    // The repeated pointer and the null are both ignored. Had the repeat been kept, one key press
    // would count 6 instead of 3.
    EXPECT_EQ(actions.Debug().callbackInterfaces().size(), 1u);
    engine::Input::InjectKeyPress(engine::Key::F12);
    testsupport::RunFrames(3);
    EXPECT_EQ(a.calls, 3);  // started, performed, canceled: once each

    // Replaces the whole list instead of adding to it: the next press leaves the first counter at
    // 3 and brings the second to 3.
    actions.Debug().SetCallbacks(&b);
    engine::Input::InjectKeyPress(engine::Key::F12);
    testsupport::RunFrames(3);
    EXPECT_EQ(a.calls, 3);
    EXPECT_EQ(b.calls, 3);

    actions.Debug().RemoveCallbacks(&b);
    EXPECT_TRUE(actions.Debug().callbackInterfaces().empty());
    engine::Input::InjectKeyPress(engine::Key::F12);
    testsupport::RunFrames(3);
    EXPECT_EQ(b.calls, 3);
}

}  // namespace
