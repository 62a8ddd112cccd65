/*
 * Checks the component that keeps pools by name: asking for an object creates the pool on first
 * use, later calls with that name find it again, and releases are passed on to it. The fixture
 * shares two templates whose objects can be told apart by name. Tests that destroy something run
 * one frame before they look at the result.
 */
#include "core/pools/pool_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "tests/support/harness.h"

namespace {

engine::Template Named(const char* name) {
    // The lambda keeps only the pointer, so the text must outlive the template; the string
    // literals passed in this file do.
    return engine::Template{name, [name](engine::GameObject& root) { root.SetName(name); }};
}

class PoolManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& services = engine::GameObject::Create("Services");
        // With the manager off the origin, a pool put at local zero would land at (10, 0, 0), so
        // the first test can tell a kept world position from a zeroed local one.
        services.transform().SetPosition({10, 0, 0});
        manager_ = &services.AddComponent<PoolManager>();
        manager_->Init();
    }
    PoolManager* manager_ = nullptr;
    engine::Template tile_ = Named("Tile");
    engine::Template wall_ = Named("Wall");
};

TEST_F(PoolManagerTest, ShortFormMakesAWorldPoolUnderTheManager) {
    engine::GameObject* tile = manager_->GetObject("tiles", &tile_);
    ASSERT_NE(tile, nullptr);
    Pool* pool = manager_->FindPool("tiles");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->name(), "tiles");
    EXPECT_EQ(pool->transform().parent(), &manager_->transform());
    // Under a parent at (10, 0, 0), world zero means a local position of (-10, 0, 0).
    EXPECT_EQ(pool->transform().position(), (engine::Vec3{0, 0, 0}));  // world placement kept
    EXPECT_EQ(pool->transform().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(pool->gameObject().rectTransform(), nullptr);
    EXPECT_EQ(pool->PoolMaxSize(), PoolManager::kDefaultMaxNum);
    EXPECT_EQ(pool->poolRelease(), Pool::PoolRelease::Nomel);
    EXPECT_EQ(pool->PoolParent(), &pool->transform());
    EXPECT_EQ(tile->transform().parent(), &pool->transform());
}

TEST_F(PoolManagerTest, TheFirstSettingsOfANameWin) {
    auto& group = engine::GameObject::Create("Map");
    engine::GameObject* first =
        manager_->GetObject("map", &tile_, &group.transform(), false, 400, Pool::PoolRelease::Nomel, {});
    // Differs from the first call in template, parent, space, size and mode. Since first is still
    // handed out, this call has to build a new object, and its name shows which template was used.
    engine::GameObject* second = manager_->GetObject("map", &wall_, nullptr, true, 5, Pool::PoolRelease::AllChild, {});
    EXPECT_EQ(first->name(), "Tile");
    EXPECT_EQ(second->name(), "Tile");
    Pool* pool = manager_->FindPool("map");
    EXPECT_EQ(pool->transform().parent(), &group.transform());
    EXPECT_EQ(pool->PoolMaxSize(), 400);
    EXPECT_EQ(pool->poolRelease(), Pool::PoolRelease::Nomel);
    EXPECT_EQ(manager_->PoolCount(), 1u);
}

TEST_F(PoolManagerTest, UISpacePoolsGetARectTransformAtTheParentsOrigin) {
    auto& canvas = engine::GameObject::CreateUI("Canvas");
    canvas.transform().SetPosition({100, 200, 0});
    manager_->GetObject("coins", &tile_, &canvas.transform(), true, 200, Pool::PoolRelease::Nomel, {});
    Pool* pool = manager_->FindPool("coins");
    ASSERT_NE(pool->gameObject().rectTransform(), nullptr);
    // Local zero places the pool at the canvas, (100, 200, 0), whereas the world pool of the first
    // test stays at world zero.
    EXPECT_EQ(pool->transform().localPosition(), (engine::Vec3{0, 0, 0}));
}

TEST_F(PoolManagerTest, ReleaseForwardsAndUnknownNamesDoNothing) {
    engine::GameObject* tile = manager_->GetObject("tiles", &tile_);
    manager_->Release("nope", tile);
    manager_->ReleaseAll("nope");
    // The object belongs to another pool, so a wrong name must not deactivate it.
    EXPECT_TRUE(tile->activeSelf());
    manager_->Release("tiles", tile);
    EXPECT_FALSE(tile->activeSelf());
    engine::GameObject* again = manager_->GetObject("tiles", &tile_);
    // tile is the one idle object, so the same pointer comes back instead of a new object.
    EXPECT_EQ(again, tile);
    manager_->ReleaseAll("tiles");
    EXPECT_FALSE(tile->activeSelf());
}

TEST_F(PoolManagerTest, DestroyingTheManagerDestroysEveryPooledObject) {
    auto& elsewhere = engine::GameObject::Create("Elsewhere");
    engine::Ref<engine::GameObject> near = manager_->GetObject("tiles", &tile_);
    // This pool hangs under Elsewhere, so destroying the manager's object does not take it along
    // through the hierarchy; the manager has to see to it.
    engine::Ref<engine::GameObject> far =
        manager_->GetObject("walls", &wall_, &elsewhere.transform(), false, 10, Pool::PoolRelease::Nomel, {});
    engine::Object::Destroy(manager_->gameObject());
    testsupport::RunFrames(1);
    EXPECT_EQ(PoolManager::Instance(), nullptr);
    EXPECT_FALSE(near);
    EXPECT_FALSE(far);
}

TEST_F(PoolManagerTest, APoolDestroyedWithItsParentIsMadeAnew) {
    auto& group = engine::GameObject::Create("Room");
    manager_->GetObject("room", &tile_, &group.transform(), false, 10, Pool::PoolRelease::Nomel, {});
    // The pool sits under Room and goes with it, without a call to the manager. FindPool must then
    // give null rather than a dead pool, and the next GetObject must build a new one.
    engine::Object::Destroy(group);
    testsupport::RunFrames(1);
    EXPECT_EQ(manager_->FindPool("room"), nullptr);
    EXPECT_NE(manager_->GetObject("room", &tile_), nullptr);
    EXPECT_NE(manager_->FindPool("room"), nullptr);
}

}  // namespace
