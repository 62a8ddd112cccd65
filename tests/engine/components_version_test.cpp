#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/time/frame_loop.h"

namespace {

struct Plain : engine::Component {};

TEST(ComponentsVersion, ChangesWhenComponentsAreAddedOrDestroyed) {
    engine::ResetEngine();
    auto& go = engine::GameObject::Create("A");
    uint32_t v0 = go.componentsVersion();
    auto& c = go.AddComponent<Plain>();
    uint32_t v1 = go.componentsVersion();
    EXPECT_NE(v1, v0);
    c.SetEnabled(false);  // enabling and disabling is not a change of the set
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(go.componentsVersion(), v1);
    engine::Object::Destroy(&c);
    EXPECT_EQ(go.componentsVersion(), v1);  // deferred: still there until the frame ends
    engine::Step(1.0f / 60);
    EXPECT_NE(go.componentsVersion(), v1);
    EXPECT_EQ(go.GetComponent<Plain>(), nullptr);
    engine::ResetEngine();
}

}  // namespace
