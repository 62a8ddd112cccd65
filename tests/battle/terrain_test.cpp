// Terrain layers and environment effects of the room map: the layer of each piece and its drawing order, the
// background's size, effects cleared with the room, and loads that fail.
#include <gtest/gtest.h>

#include "battle/map/map_control.h"
#include "battle/terrain/env_vfx_control.h"
#include "battle/terrain/terrain_control.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "tests/battle/battle_fixture.h"

namespace {

using TerrainTest = battletest::BattleTest;

// Counts the children that have not been asked to go. A destroyed object stays in its parent's
// list until a later frame removes it, so the plain size would still count it straight after a
// clear.
size_t LiveChildren(engine::Transform& t) {
    size_t n = 0;
    for (engine::Transform* c : t.children())
        if (!c->gameObject().IsDestroyRequested()) ++n;
    return n;
}

TEST_F(TerrainTest, TheMapMakesTheLayerRootsAndPiecesGoToTheLayerOfTheirType) {
    TerrainControl* terrain = TerrainControl::Instance();
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->transform().parent(), &MapControl::Instance()->transform());
    TerrainView& view = *terrain->terrainView;
    ASSERT_TRUE(view.terrainBG && view.terrainMid && view.terrainFront);
    // Just three layer roots are made; the back and cover roots stay null, so code that uses them
    // must check first.
    EXPECT_FALSE(view.terrainBack || view.terrainCover);

    // RunSync carries the task through to its end, so the piece can be looked up on the next line
    // without running frames.
    engine::RunSync(terrain->CreateViewObject({1, 2, 5}, "rock_big", TerrainType::Mid));
    ASSERT_EQ(view.terrainMid->children().size(), 1u);
    engine::Transform& piece = *view.terrainMid->children()[0];
    // The depth that was asked for is dropped: z goes in as 5 and comes out as 0. What draws in
    // front is settled by the sorting order.
    EXPECT_EQ(piece.position(), (engine::Vec3{1, 2, 0}));
    auto* sr = piece.gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sr->sortingOrder(), TerrainView::kMidOrder);
    ASSERT_TRUE(sr->sprite());
    EXPECT_EQ(sr->sprite()->name(), "rock_big");

    // A type outside the three stays under the view with the template's own order.
    int templateOrder =
        engine::Instantiate(TerrainView::kPieceTemplate)->GetComponent<engine::SpriteRenderer>()->sortingOrder();
    // The view already holds its layer roots, so the new piece shows as one more child, and as the
    // last one.
    size_t before = view.transform().children().size();
    engine::RunSync(terrain->CreateViewObject({0, 0, 0}, "odd", static_cast<TerrainType>(7)));
    ASSERT_EQ(view.transform().children().size(), before + 1);
    engine::Transform& odd = *view.transform().children().back();
    EXPECT_EQ(odd.gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder(), templateOrder);

    // The short name is turned into a sprite name with a prefix: "crypt" loads "terrain_bg_crypt".
    engine::RunSync(terrain->CreateBG("crypt", 0, -1));
    ASSERT_EQ(view.terrainBG->children().size(), 1u);
    auto* bg = view.terrainBG->children()[0]->gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(bg->sprite()->name(), "terrain_bg_crypt");
    EXPECT_EQ(bg->sortingOrder(), TerrainView::kBGOrder);
}

TEST_F(TerrainTest, SetSizeScalesOnlyTheBackgroundsDirectChildren) {
    TerrainControl& terrain = *TerrainControl::Instance();
    engine::RunSync(terrain.CreateBG("crypt", 0, 0));
    engine::RunSync(terrain.CreateViewObject({0, 0, 0}, "tree", TerrainType::Front));
    engine::Transform& bgPiece = *terrain.terrainView->terrainBG->children()[0];
    // The grandchild grows with its parent already. If SetSize scaled it as well, it would end up
    // 2 x 2 = 4 times its size instead of 2.
    engine::GameObject& grandchild = engine::GameObject::Create("Detail", &bgPiece);
    terrain.SetSize(2);
    EXPECT_EQ(bgPiece.localScale(), (engine::Vec3{2, 2, 2}));
    EXPECT_EQ(grandchild.transform().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(terrain.terrainView->terrainFront->children()[0]->localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(TerrainTest, EffectsArePlacedUnderTheirRootAndGoWithTheRoom) {
    EnvVfxControl* effects = EnvVfxControl::Instance();
    ASSERT_NE(effects, nullptr);
    // An empty template is enough: the test needs a name that loads and an object to place, not a
    // visible effect.
    engine::Templates::Register("vfx_torch", [](engine::GameObject&) {});
    engine::RunSync(effects->CreateViewObject({-2, 3, 4}, "vfx_torch"));
    engine::Transform& root = effects->envVfxView->transform();
    ASSERT_EQ(LiveChildren(root), 1u);
    EXPECT_EQ(root.children()[0]->position(), (engine::Vec3{-2, 3, 0}));
    // Clear asks for the effects to be destroyed, and the next frame takes them off the list. The
    // two checks below cover both moments: none alive at once, none listed a frame later.
    MapControl::Instance()->Clear();
    EXPECT_EQ(LiveChildren(root), 0u);
    testsupport::RunFrames(1);
    EXPECT_TRUE(root.children().empty());
}

TEST_F(TerrainTest, ATemplateThatCannotLoadFailsTheCall) {
    EXPECT_ANY_THROW(engine::RunSync(EnvVfxControl::Instance()->CreateViewObject({0, 0, 0}, "vfx_no_such_effect")));
    // Backgrounds are built from the same piece template as the other pieces, so without it
    // CreateBG fails too. The failure comes out of RunSync as an exception, not as a silent
    // missing picture.
    engine::Templates::Unregister(TerrainView::kPieceTemplate);
    EXPECT_ANY_THROW(engine::RunSync(TerrainControl::Instance()->CreateBG("crypt", 0, 0)));
}

}  // namespace
