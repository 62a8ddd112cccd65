// Scenery of the battle room beyond its grid: sprite pieces on three drawing layers (background, middle,
// front) under the room map's terrain root. The room map creates the controller when it starts; nothing
// places pieces yet, so the layer roots stay empty and the room's look comes from its scenery object.
//   co_await TerrainControl::Instance()->CreateViewObject({1, 2, 0}, "rock_big", TerrainType::Mid);
//   co_await TerrainControl::Instance()->CreateBG("crypt", 0, 0);      // the sprite "terrain_bg_crypt"
//   TerrainControl::Instance()->SetSize(2);                             // scales the background pieces
#pragma once

#include <string>

#include "core/base/singleton.h"
#include "core/data/enum_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/task/task.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

#define TERRAIN_TYPE_VALUES(X) X(BG, 0) X(Mid, 1) X(Front, 2)
GAME_ENUM(TerrainType, TERRAIN_TYPE_VALUES)

class TerrainView : public engine::Component {
public:
    static constexpr const char* kPieceTemplate = "terrain_piece";
    static constexpr const char* kBGName = "TerrainBG";
    static constexpr const char* kMidName = "TerrainMid";
    static constexpr const char* kFrontName = "TerrainFront";
    /// Drawing orders within the sorting layer of the pieces.
    static constexpr int kBGOrder = 0, kMidOrder = 5, kFrontOrder = 10;

    // The back and cover roots are declared for layers no room uses; only the other three are made.
    engine::Ref<engine::Transform> terrainBG, terrainBack, terrainMid, terrainFront, terrainCover;

    TerrainView() { wantsFrameCalls_ = false; }

    /// Makes the background, middle and front roots under `parent`, in that order.
    void Init(engine::Transform& parent);
    /// Loads the piece template, makes a piece at (pos.x, pos.y, 0) on the layer of `terrainType` and puts the
    /// sprite `targetName` on it. Fails when the template cannot be loaded.
    engine::Task<> CreateView(engine::Vec3 pos, std::string targetName, TerrainType terrainType);
    /// Hangs a piece under the root of its type and sets its drawing order; any other type does nothing.
    void AssignGroupAndOrder(engine::Transform& piece, TerrainType terrainType, engine::SpriteRenderer* render);
    /// Scales every direct child of the background root to `size` on all three axes.
    void SetSize(float size);
};

class TerrainControl : public Singleton<TerrainControl> {
public:
    static constexpr const char* kBGPrefix = "terrain_bg_";

    engine::Ref<TerrainView> terrainView;

    TerrainControl() { wantsFrameCalls_ = false; }

    /// Adds the view to this object and makes its layer roots here.
    void Init();
    engine::Task<> CreateViewObject(engine::Vec3 pos, std::string targetName, TerrainType terrainType);
    /// A background piece at (offsetX, offsetY) whose sprite is the background prefix and `targetName`.
    engine::Task<> CreateBG(std::string targetName, float offsetX, float offsetY);
    void SetSize(float size);
};

/// The template of a terrain piece: one sprite renderer on the room's sorting layer.
void BuildTerrainPiece(engine::GameObject& root);
