/*
 * Tests a single pool of engine objects in a live scene: Get hands out an idle object or builds
 * one from the template, and Release resets it as the pool's mode demands and keeps it for reuse.
 * ReleaseAll, Dispose and a second PoolInit clear objects out in bulk. MakePool sets up a pool
 * whose holder is also the parent of its objects. A destroyed object can still be read until the
 * next frame, so the tests watch it through engine::Ref and run a frame before they expect it
 * gone.
 */
#include "core/pools/pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"

namespace {

// Has no behaviour; it stands for the components that some release modes strip.
struct Marker : engine::Component {};

// Each object gets one component that may be stripped, one renderer that stays and one child, so
// the release modes can be told apart by what is left. The name is captured as a pointer and must
// outlive the template.
engine::Template CoinTemplate(const char* name = "Coin") {
    return engine::Template{name, [name](engine::GameObject& root) {
                                root.SetName(name);
                                root.AddComponent<Marker>();
                                root.AddComponent<engine::SpriteRenderer>();
                                engine::GameObject::Create("Shine", &root.transform());
                            }};
}

class PoolTest : public testsupport::EngineTest {
protected:
    Pool& MakePool(Pool::PoolRelease mode, int maxSize = 10, Pool::ObjectAction action = {}) {
        auto& holder = engine::GameObject::Create("CoinPool");
        // Away from the origin, so an object placed at the parent's origin instead of world zero
        // would be noticed.
        holder.transform().SetPosition({5, 5, 0});
        auto& pool = holder.AddComponent<Pool>();
        // This template is gone before a test calls Get, so the tests rely on PoolInit taking what
        // it needs during the call.
        auto templ = CoinTemplate();
        pool.PoolInit(&templ, maxSize, &holder.transform(), mode, std::move(action));
        return pool;
    }
};

TEST_F(PoolTest, NewObjectsStartAtTheWorldOriginUnderThePoolParentAndActive) {
    Pool& pool = MakePool(Pool::PoolRelease::Nomel);
    engine::GameObject* coin = pool.Get();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name(), "Coin");
    EXPECT_EQ(coin->transform().parent(), pool.PoolParent());
    // World zero under a holder at (5, 5, 0), which is a local position of (-5, -5, 0).
    EXPECT_EQ(coin->transform().position(), (engine::Vec3{0, 0, 0}));
    EXPECT_TRUE(coin->activeSelf());
}

TEST_F(PoolTest, WithMaxSizeTwoTheThirdReturnedIsResetAndDestroyed) {
    Pool& pool = MakePool(Pool::PoolRelease::Nomel, 2);
    engine::Ref<engine::GameObject> a = pool.Get(), b = pool.Get(), c = pool.Get();
    c->transform().SetPosition({1, 2, 0});
    pool.Release(a.get());
    pool.Release(b.get());
    // a and b already fill both idle places, so there is no room for c.
    pool.Release(c.get());
    EXPECT_EQ(c->name(), Pool::kIdleName);  // reset before it was dropped
    EXPECT_FALSE(c->activeSelf());
    // The name and active checks on c have to come before this frame, which ends the object.
    testsupport::RunFrames(1);
    EXPECT_FALSE(c);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(b->name(), Pool::kIdleName);
    EXPECT_EQ(pool.store()->pool().size(), 2u);
}

TEST_F(PoolTest, ReleaseAllKeepsTheEarliestAndDestroysTheRestUnreset) {
    Pool& pool = MakePool(Pool::PoolRelease::Nomel, 1);
    engine::Ref<engine::GameObject> a = pool.Get(), b = pool.Get();
    // a takes the one idle place. b is dropped without a reset, so it keeps its name and stays
    // active until the frame, unlike an object dropped by Release, which is reset first.
    pool.ReleaseAll();
    EXPECT_EQ(a->name(), Pool::kIdleName);
    EXPECT_EQ(b->name(), "Coin");
    EXPECT_TRUE(b->activeSelf());
    testsupport::RunFrames(1);
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
}

TEST_F(PoolTest, GetReusesTheObjectReturnedFirstAndActivatesIt) {
    Pool& pool = MakePool(Pool::PoolRelease::Nomel);
    engine::GameObject* a = pool.Get();
    engine::GameObject* b = pool.Get();
    pool.Release(b);
    pool.Release(a);
    // Idle objects wait in a queue, not on a stack: b went in first and comes out first, although
    // a was returned last.
    EXPECT_EQ(pool.Get(), b);
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(PoolTest, ReleasingTwiceOrAForeignObjectChangesNothing) {
    Pool& pool = MakePool(Pool::PoolRelease::Nomel);
    engine::GameObject* a = pool.Get();
    pool.Release(a);
    // A new name makes a second reset visible, as that would write the idle name again.
    a->SetName("Renamed");
    pool.Release(a);
    EXPECT_EQ(a->name(), "Renamed");
    auto& stranger = engine::GameObject::Create("Stranger");
    stranger.transform().SetPosition({3, 3, 0});
    // Neither an object the pool did not hand out nor null may be reset or stored; the idle list
    // still holds just a.
    pool.Release(&stranger);
    pool.Release(nullptr);
    EXPECT_EQ(stranger.name(), "Stranger");
    EXPECT_TRUE(stranger.activeSelf());
    EXPECT_EQ(pool.store()->pool().size(), 1u);
}

// What a coin should still have after a release in the given mode: its Marker and its Shine child.
struct ModeCase {
    Pool::PoolRelease mode;
    bool keepsComponent;
    bool keepsChild;
};

TEST_F(PoolTest, ReleaseModesResetWhatTheyName) {
    // Other is not listed because its reset is left to an action; it has its own tests below.
    const ModeCase cases[] = {
        {Pool::PoolRelease::Test, true, true},
        {Pool::PoolRelease::Nomel, true, true},
        {Pool::PoolRelease::AllComp, false, true},
        {Pool::PoolRelease::AllChild, true, false},
        {Pool::PoolRelease::AllChildAndComp, false, false},
        {Pool::PoolRelease::SetParent, true, true},
    };
    for (const auto& c : cases) {
        // Adds the mode's number to a failure message, since the checks are shared by the whole
        // table.
        SCOPED_TRACE(static_cast<int>(c.mode));
        testsupport::ResetWorld();
        Pool& pool = MakePool(c.mode);
        auto& elsewhere = engine::GameObject::Create("Elsewhere");
        engine::GameObject* coin = pool.Get();
        // Parent, position, rotation and scale are all moved off their reset values, so a passing
        // check below proves that the release changed them.
        coin->transform().SetParent(&elsewhere.transform());
        coin->transform().SetPosition({2, 3, 0});
        coin->transform().SetRotation(45);
        coin->transform().SetLocalScale({2, 2, 2});
        pool.Release(coin);
        // Lets the removal of the Marker and the child take effect before they are looked up.
        testsupport::RunFrames(1);
        EXPECT_EQ(coin->transform().position(), (engine::Vec3{0, 0, 0}));
        EXPECT_FLOAT_EQ(coin->transform().rotation(), 0);
        EXPECT_EQ(coin->transform().localScale(), (engine::Vec3{1, 1, 1}));
        EXPECT_FALSE(coin->activeSelf());
        EXPECT_EQ(coin->name(), Pool::kIdleName);
        EXPECT_NE(coin->GetComponent<engine::Transform>(), nullptr);
        EXPECT_NE(coin->GetComponent<engine::SpriteRenderer>(), nullptr);  // kept by every mode
        EXPECT_EQ(coin->GetComponent<Marker>() != nullptr, c.keepsComponent);
        // The template makes exactly one child, so a count of 1 means Shine is still there.
        EXPECT_EQ(coin->transform().childCount() == 1, c.keepsChild);
        // SetParent is the mode that brings the coin back under the pool. In the other listed
        // modes an idle coin stays under Elsewhere, so whoever destroys that parent takes the idle
        // coin with it.
        bool home = coin->transform().parent() == pool.PoolParent();
        EXPECT_EQ(home, c.mode == Pool::PoolRelease::SetParent);
    }
}

TEST_F(PoolTest, OtherModeLeavesTheResetToItsAction) {
    int calls = 0;
    Pool& pool = MakePool(Pool::PoolRelease::Other, 10, [&](engine::GameObject& go) {
        ++calls;
        go.SetName("Custom");
    });
    engine::GameObject* coin = pool.Get();
    coin->transform().SetPosition({4, 4, 0});
    pool.Release(coin);
    EXPECT_EQ(calls, 1);
    // The action changed the name only, and the object is still active at (4, 4, 0), so no
    // built-in reset ran beside it.
    EXPECT_EQ(coin->name(), "Custom");
    EXPECT_TRUE(coin->activeSelf());
    EXPECT_EQ(coin->transform().position(), (engine::Vec3{4, 4, 0}));
}

TEST_F(PoolTest, OtherModeWithoutActionLeavesTheObjectActiveWhereItWas) {
    Pool& pool = MakePool(Pool::PoolRelease::Other);
    engine::GameObject* coin = pool.Get();
    coin->transform().SetPosition({-1, 7, 0});
    pool.Release(coin);
    EXPECT_TRUE(coin->activeSelf());
    EXPECT_EQ(coin->transform().position(), (engine::Vec3{-1, 7, 0}));
    // The object went back to the idle queue even though nothing on it changed, so an active
    // object can be idle in this mode.
    EXPECT_EQ(pool.Get(), coin);
}

TEST_F(PoolTest, ReleaseWithActionCallsItFirst) {
    Pool& pool = MakePool(Pool::PoolRelease::Nomel);
    engine::GameObject* coin = pool.Get();
    std::string seen;
    pool.Release(coin, [&](engine::GameObject& go) { seen = go.name(); });
    // The action saw the name from before the reset, so it can still read the state the object had
    // in use; the mode's reset follows.
    EXPECT_EQ(seen, "Coin");
    EXPECT_EQ(coin->name(), Pool::kIdleName);
}

TEST_F(PoolTest, DisposeDestroysIdleAndHandedOutObjects) {
    Pool& pool = MakePool(Pool::PoolRelease::Nomel);
    engine::Ref<engine::GameObject> idle = pool.Get(), out = pool.Get();
    // Leaves one object idle and one handed out, the two states Dispose has to cover.
    pool.Release(idle.get());
    pool.Dispose();
    testsupport::RunFrames(1);
    EXPECT_FALSE(idle);
    EXPECT_FALSE(out);
    EXPECT_TRUE(pool.store()->pool().empty());
}

TEST_F(PoolTest, InitAgainDestroysTheOldStoreAndUsesTheNewTemplate) {
    Pool& pool = MakePool(Pool::PoolRelease::Nomel);
    engine::Ref<engine::GameObject> old = pool.Get();
    auto gem = CoinTemplate("Gem");
    // old is still handed out at this point and is dropped together with the old store. The holder
    // stays the parent, while template, size and mode are replaced.
    pool.PoolInit(&gem, 3, pool.PoolParent(), Pool::PoolRelease::AllChild, {});
    testsupport::RunFrames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(pool.Get()->name(), "Gem");
    EXPECT_EQ(pool.PoolMaxSize(), 3);
    EXPECT_EQ(pool.poolRelease(), Pool::PoolRelease::AllChild);
}

TEST_F(PoolTest, GetWithoutInitAndWithoutTemplateGivesAnEmptyObject) {
    // Has to exist before Get is called, or the error would not be recorded.
    testsupport::LogRecorder log;
    auto& holder = engine::GameObject::Create("Bare");
    auto& pool = holder.AddComponent<Pool>();
    // No PoolInit ran, yet Get must give an active object and log an error, not return null.
    engine::GameObject* go = pool.Get();
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no template"));
}

TEST_F(PoolTest, AnIdleObjectDestroyedBehindThePoolsBackIsSkipped) {
    Pool& pool = MakePool(Pool::PoolRelease::Nomel);
    engine::GameObject* a = pool.Get();
    engine::GameObject* b = pool.Get();
    pool.Release(a);
    pool.Release(b);
    engine::Object::Destroy(a);
    testsupport::RunFrames(1);
    // The queue held a, then b. The entry of a is dead, so Get passes over it and gives b.
    EXPECT_EQ(pool.Get(), b);
    // Just b counts as handed out; the dead entry must not be added here.
    EXPECT_EQ(pool.store()->activeObjects().size(), 1u);
}

}  // namespace
