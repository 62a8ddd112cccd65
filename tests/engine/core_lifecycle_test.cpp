#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/task/task.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace {
std::vector<std::string> g_log;

struct Probe : engine::Component {
    std::string tag;
    void Awake() override { g_log.push_back(tag + ":Awake"); }
    void OnEnable() override { g_log.push_back(tag + ":OnEnable"); }
    void Start() override { g_log.push_back(tag + ":Start"); }
    void Update() override { g_log.push_back(tag + ":Update"); }
    void OnDisable() override { g_log.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ":OnDestroy"); }
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        g_log.clear();
    }
    void TearDown() override { engine::ResetEngine(); }
};

TEST_F(CoreTest, LifeCycleOrder) {
    auto& go = engine::GameObject::Create("a");
    auto& p = go.AddComponent<Probe>();
    p.tag = "a";  // Awake already ran: added at run time
    EXPECT_EQ(g_log, (std::vector<std::string>{":Awake", ":OnEnable"}));
    g_log.clear();
    engine::Step(1.0f / 60);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:Start", "a:Update"}));
    g_log.clear();
    engine::Object::Destroy(go);
    EXPECT_TRUE(go.IsAlive());
    engine::Ref<Probe> ref = &p;
    engine::Step(1.0f / 60);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:Update", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(CoreTest, TaskDelayScaledAndUnscaled) {
    std::vector<int> order;
    auto run = [&](int id, float s, engine::TimeKind k) -> engine::Task<> {
        co_await engine::Delay(s, k);
        order.push_back(id);
    };
    run(1, 0.1f, engine::TimeKind::Scaled).Forget();
    run(2, 0.1f, engine::TimeKind::Unscaled).Forget();
    engine::Time::SetTimeScale(0);
    engine::StepFrames(12, 1.0f / 60);
    EXPECT_EQ(order, (std::vector<int>{2}));
    engine::Time::SetTimeScale(1);
    engine::StepFrames(12, 1.0f / 60);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}
}  // namespace

// Releasing a tree frees children before parents; the parents must not walk freed children afterwards
// (a sanitizer build reports it).
TEST_F(CoreTest, DestroyingWideDeepTreesTouchesNoFreedChild) {
    for (int round = 0; round < 3; ++round) {
        auto& root = engine::GameObject::Create("root");
        for (int i = 0; i < 50; ++i) {
            auto& mid = engine::GameObject::Create("mid", &root.transform());
            for (int k = 0; k < 6; ++k) engine::GameObject::Create("leaf", &mid.transform());
        }
        engine::Object::DestroyImmediate(&root);
        EXPECT_EQ(engine::World::Get().objectCount(), 0u);
    }
    auto& again = engine::GameObject::Create("again");
    for (int i = 0; i < 20; ++i) engine::GameObject::Create("child", &again.transform());
    engine::World::Get().Reset();
    EXPECT_EQ(engine::World::Get().objectCount(), 0u);
}
