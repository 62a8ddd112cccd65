// The acting overlay: its page made at start-up above everything, the blocker swallowing taps while shown,
// and overlapping sequences ending with input unblocked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/acting/acting_system.h"
#include "core/acting/ui_acting.h"
#include "engine/ui/button.h"
#include "tests/meta/meta_fixture.h"
#include "tests/support/ui_driver.h"
#include "ui/common/ui_build.h"
#include "ui/shell/ui_main.h"

namespace {

class ActingTest : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        acting = &engine::GameObject::Create("Systems").AddComponent<ActingSystem>();
        auto init = acting->Init();
        shelltest::Finish(init);
        testsupport::RunFrames(1);  // the page starts hearing the acting requests
        overlay = main->Layer(UIMain::kLayerStatic)->GetComponentInChildren<UIActing>(true);
        // A button of a normal page, under the blocker.
        engine::GameObject& go = ui::Child(*main->groupActive, "Button");
        ui::MakeButton(go).onClick.AddListener([this] { ++taps; });
    }
    bool Blocked() const { return overlay->objMask->activeSelf(); }
    int TapsThrough() {
        int before = taps;
        testsupport::TapAt({540, 960});
        return taps - before;
    }
    ActingSystem* acting = nullptr;
    UIActing* overlay = nullptr;
    int taps = 0;
};

TEST_F(ActingTest, TheBlockerSwallowsTapsOnlyWhileShown) {
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->objDebugHint->activeSelf());
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(TapsThrough(), 1);
    acting->OnActing();
    EXPECT_TRUE(Blocked()) << "up before OnActing returns";
    EXPECT_EQ(TapsThrough(), 0);
    acting->StopActing();
    EXPECT_EQ(TapsThrough(), 1);
}

TEST_F(ActingTest, OverlappingSequencesEndWithInputUnblocked) {
    struct Case {
        const char* name;
        std::vector<bool> calls;  // true: OnActing, false: StopActing
        bool blocked;
    } cases[] = {
        {"two sequences, one stop", {true, true, false}, false},
        {"both stopped", {true, true, false, false}, false},
        {"a stop without a start", {false}, false},
        {"started again after a stop", {true, false, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        acting->StopActing();
        for (bool on : c.calls) on ? acting->OnActing() : acting->StopActing();
        EXPECT_EQ(Blocked(), c.blocked);
    }
}

TEST(ActingWithoutPage, NothingBlocksBeforeTheOverlayExists) {
    engine::ResetEngine();
    engine::GameObject::Create("Bus").AddComponent<EventManager>();
    auto& acting = engine::GameObject::Create("Systems").AddComponent<ActingSystem>();
    acting.OnActing();  // no page, no handler: nothing happens, nothing breaks
    acting.StopActing();
    auto init = acting.Init();  // no page manager installed its creator
    EXPECT_TRUE(init.IsCompleted());
    engine::ResetEngine();
}

}  // namespace
