// The hit flash of a unit: every sprite of the unit wears the white-flash material for 0.1 s of game time,
// then its own look again; a second hit restarts the flash (the 0.1 s count from the last hit).
//   flash.Init();  flash.Flash();
// The sprites are those of the object and its active descendants when Init runs; their looks are saved then.
// The component is enabled only while a flash is on, so the unit's other frames cost it nothing.
#pragma once

#include <memory>
#include <vector>

#include "battle/units/unit_materials.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class SpriteRenderer;
}

class WhiteFlashController : public engine::Component {
public:
    float flashDuration = 0.1f;
    std::shared_ptr<const Material> whiteMaterial;

    /// Takes the white-flash material and gathers the sprite renderers and their looks.
    void Init();
    /// Starts (or restarts) the flash.
    void Flash();
    bool IsFlashing() const { return remaining_ > 0; }
    const std::vector<engine::Ref<engine::SpriteRenderer>>& spriteRenderers() const { return spriteRenderers_; }

protected:
    void Update() override;
    /// A flash cut short puts the saved looks back.
    void OnDisable() override {
        if (remaining_ > 0) Restore();
    }

private:
    void Restore();
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers_;
    std::vector<RendererLook> originalMaterials_;
    float remaining_ = 0;
};
