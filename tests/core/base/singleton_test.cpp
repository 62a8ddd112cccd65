/*
 * Checks that a singleton component registers itself when it is added to a game object, and that
 * Instance() follows the newest one and goes empty when that one is destroyed. The registration
 * belongs to the type, not to an object, so each test starts and ends with an engine reset.
 */
#include "core/base/singleton.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/time/frame_loop.h"
#include "tests/support/log_recorder.h"

namespace {

// A type of its own, because each type has a separate registration and the other tests create
// Service.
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

    // Destroyed at once, so the next line already sees the result. The first service is still
    // alive here, yet it does not take over again.
    engine::Object::DestroyImmediate(second.gameObject());
    EXPECT_EQ(Service::Instance(), nullptr);  // never a dangling pointer, and no fallback to an older one

    auto& third = engine::GameObject::Create("c").AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), &third);
}

TEST_F(SingletonTest, ASecondLiveInstanceIsWarnedAboutAndTakesOver) {
    testsupport::LogRecorder log;
    auto& first = engine::GameObject::Create("Services").AddComponent<Service>();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);  // the first one is no mistake

    auto& second = engine::GameObject::Create("Extra").AddComponent<Service>();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Service"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Services'"));  // names where the live one is
    EXPECT_EQ(Service::Instance(), &second);

    // Once the registered one is gone, a new one replaces nothing.
    engine::Object::DestroyImmediate(second.gameObject());
    // The older service goes as well, so no live one is left for the next to replace.
    engine::Object::DestroyImmediate(first.gameObject());
    log.Clear();
    engine::GameObject::Create("Again").AddComponent<Service>();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

}  // namespace
