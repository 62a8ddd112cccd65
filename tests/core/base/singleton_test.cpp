#include "core/base/singleton.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/time/frame_loop.h"

namespace {

struct NeverCreated : Singleton<NeverCreated> {};
struct Service : Singleton<Service> {
    int id = 0;
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ResetEngine(); }
    void TearDown() override { engine::ResetEngine(); }
};

TEST_F(SingletonTest, InstanceOfAServiceNeverCreatedIsEmpty) { EXPECT_EQ(NeverCreated::Instance(), nullptr); }

TEST_F(SingletonTest, TheLastCreatedWinsAndADestroyedOneClearsItsRegistration) {
    auto& first = engine::GameObject::Create("a").AddComponent<Service>();
    first.id = 1;
    auto& second = engine::GameObject::Create("b").AddComponent<Service>();
    second.id = 2;
    ASSERT_NE(Service::Instance(), nullptr);
    EXPECT_EQ(Service::Instance()->id, 2);

    engine::Object::DestroyImmediate(second.gameObject());
    EXPECT_EQ(Service::Instance(), nullptr);  // never a dangling pointer, and no fallback to an older one

    auto& third = engine::GameObject::Create("c").AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), &third);
}

}  // namespace
