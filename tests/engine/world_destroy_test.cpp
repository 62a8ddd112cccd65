#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/time/frame_loop.h"

namespace {

class WorldDestroyTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ResetEngine(); }
    void TearDown() override { engine::ResetEngine(); }
};

// A parent is released after its children; it must not keep pointers to the children it outlived
// (the sanitizer build reads freed memory otherwise).
TEST_F(WorldDestroyTest, DestroyingATreeReleasesEveryLevel) {
    auto& root = engine::GameObject::Create("root");
    auto& child = engine::GameObject::Create("child", &root.transform());
    auto& grandchild = engine::GameObject::Create("grandchild", &child.transform());
    engine::GameObject::Create("sibling", &root.transform());
    engine::Ref<engine::GameObject> c = &child, g = &grandchild;

    engine::Object::DestroyImmediate(root);
    EXPECT_FALSE(c);
    EXPECT_FALSE(g);
    EXPECT_EQ(engine::World::Get().objectCount(), 0u);
}

TEST_F(WorldDestroyTest, ResetReleasesTrees) {
    auto& root = engine::GameObject::Create("root");
    engine::GameObject::Create("a", &root.transform());
    engine::GameObject::Create("b", &engine::GameObject::Create("c", &root.transform()).transform());
    engine::World::Get().Reset();
    EXPECT_EQ(engine::World::Get().objectCount(), 0u);
}

}  // namespace
