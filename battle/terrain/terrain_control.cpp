/*
 * Builds scenery pieces in two loads: first the shared piece template, then the sprite shown on
 * it. Requests pass from CreateBG through CreateViewObject to the view, and a failure travels back
 * to whoever awaits the task. Init has to run first, since it makes the layer roots that pieces
 * hang on and that SetSize reads.
 */
#include "battle/terrain/terrain_control.h"

#include <stdexcept>

#include "core/assets/asset_provider.h"
#include "core/assets/view_asset_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"

void TerrainView::Init(engine::Transform& parent) {
    terrainBG = &engine::GameObject::Create(kBGName, &parent).transform();
    terrainMid = &engine::GameObject::Create(kMidName, &parent).transform();
    terrainFront = &engine::GameObject::Create(kFrontName, &parent).transform();
}

engine::Task<> TerrainView::CreateView(engine::Vec3 pos, std::string targetName, TerrainType terrainType) {
    engine::Ref<TerrainView> self = this;
    std::shared_ptr<const engine::Template> piece = co_await AssetProvider::GetPrefabAsync(kPieceTemplate);
    if (!piece) throw std::runtime_error(fmt::format("the terrain piece template '{}' did not load", kPieceTemplate));
    if (!self) co_return;
    engine::GameObject& go = engine::Instantiate(*piece, &transform());
    auto* render = go.GetComponent<engine::SpriteRenderer>();
    AssignGroupAndOrder(go.transform(), terrainType, render);
    // Placed after the move to the layer root, so the change of parent cannot shift the final
    // position.
    go.transform().SetPosition({pos.x, pos.y, 0});
    // The piece can be destroyed while its sprite loads; the reference then reads null and the
    // sprite is dropped. The view itself is not used after this wait, so it needs no second check.
    engine::Ref<engine::SpriteRenderer> target = render;
    engine::SpritePtr sprite = co_await AssetProvider::GetSpriteAsync(std::move(targetName));
    if (engine::SpriteRenderer* r = target.get()) r->SetSprite(std::move(sprite));
}

void TerrainView::AssignGroupAndOrder(engine::Transform& piece, TerrainType terrainType,
                                      engine::SpriteRenderer* render) {
    engine::Transform* root = nullptr;
    int order = 0;
    switch (terrainType) {
        case TerrainType::BG:
            root = terrainBG.get(), order = kBGOrder;
            break;
        case TerrainType::Mid:
            root = terrainMid.get(), order = kMidOrder;
            break;
        case TerrainType::Front:
            root = terrainFront.get(), order = kFrontOrder;
            break;
        default:
            // The piece stays under the view with the order its template gave it.
            return;
    }
    if (root) piece.SetParent(root);
    if (render) render->SetSortingOrder(order);
}

// Sets the scale rather than multiplying it, so calling this twice with 2 still gives 2.
// Background pieces made later keep their own scale until the next call.
void TerrainView::SetSize(float size) {
    if (engine::Transform* bg = terrainBG.get())
        for (engine::Transform* child : bg->children()) child->SetLocalScale({size, size, size});
}

void TerrainControl::Init() {
    TerrainView* view = GetComponent<TerrainView>();
    if (!view) view = &gameObject().AddComponent<TerrainView>();
    terrainView = view;
    view->Init(transform());
}

engine::Task<> TerrainControl::CreateViewObject(engine::Vec3 pos, std::string targetName, TerrainType terrainType) {
    TerrainView* view = terrainView.get();
    if (!view) throw std::runtime_error("the terrain has no view: TerrainControl::Init did not run");
    co_await view->CreateView(pos, std::move(targetName), terrainType);
}

engine::Task<> TerrainControl::CreateBG(std::string targetName, float offsetX, float offsetY) {
    co_await CreateViewObject({offsetX, offsetY, 0}, kBGPrefix + targetName, TerrainType::BG);
}

void TerrainControl::SetSize(float size) {
    if (TerrainView* view = terrainView.get()) view->SetSize(size);
}

// For the three layer types, AssignGroupAndOrder later replaces the order set here with 0, 5 or
// 10.
void BuildTerrainPiece(engine::GameObject& root) {
    auto& sr = root.AddComponent<engine::SpriteRenderer>();
    // Between the floor and the walls, like the room's other scenery; the layer decides the order within.
    sr.SetSortingOrder(MapSorting::TILE + 1);
}
