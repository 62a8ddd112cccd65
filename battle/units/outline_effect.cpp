#include "battle/units/outline_effect.h"

#include "battle/units/unit_materials.h"
#include "core/assets/asset_names.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace {
constexpr engine::Vec2 kOffsets[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
}  // namespace

void OutlineEffect::Awake() {
    for (engine::SpriteRenderer* sr : GetComponentsInChildren<engine::SpriteRenderer>())
        originalRenderers.push_back(sr);
    colorGlow = UnitMaterials::Get(MaterialNames::GLOW);
}

void OutlineEffect::SetHighlight(bool highlight) {
    // The drag's highlight pass sets every pawn each frame. Without copies there is nothing to hide, so they
    // are made when a pawn is first lit; with copies, they all show the flag already (only ShowCopies
    // switches them), so setting it again does nothing.
    if (!highlight && outlineObjects.empty()) {
        isHighlight = false;
        return;
    }
    if (highlight == isHighlight && !outlineObjects.empty()) return;
    isHighlight = highlight;
    if (outlineObjects.empty()) CreateOutline();
    ShowCopies(highlight);
}

void OutlineEffect::ShowCopies(bool on) {
    for (auto& copy : outlineObjects)
        if (engine::GameObject* go = copy.get()) go->SetActive(on);
}

void OutlineEffect::CreateOutline() {
    ShowCopies(false);
    float step = static_cast<float>(outlinePixelSize) / 100;
    for (auto& ref : originalRenderers) {
        engine::SpriteRenderer* part = ref.get();
        if (!part) continue;
        for (engine::Vec2 offset : kOffsets) {
            engine::GameObject& go = engine::GameObject::Create(kOutlineName, &part->transform());
            outlineObjects.push_back(&go);
            go.transform().SetLocalPosition({offset.x * step, offset.y * step, 0});
            go.transform().SetLocalRotation(0);
            go.transform().SetLocalScale({1, 1, 1});
            auto& sr = go.AddComponent<engine::SpriteRenderer>();
            sr.SetSprite(part->sprite());
            sr.SetFlipX(part->flipX());
            sr.SetSortingLayerName(part->sortingLayerName());
            sr.SetSortingOrder(part->sortingOrder() - 1);
            if (colorGlow) UnitMaterials::Apply(sr, *colorGlow);
        }
    }
}

void OutlineEffect::OnDisable() {
    isHighlight = false;
    ShowCopies(false);
}

void OutlineEffect::OnDestroy() {
    for (auto& copy : outlineObjects)
        if (engine::GameObject* go = copy.get()) engine::Object::Destroy(go);
    outlineObjects.clear();
}
