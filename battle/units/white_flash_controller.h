// The hit flash of a unit: every sprite of the unit washes to white for 0.1 s of game time; a second hit
// restarts it.
//   flash.Init();  flash.Flash();
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class SpriteRenderer;
}

class WhiteFlashController : public engine::Component {
public:
    float flashDuration = 0.1f;

    /// Gathers the sprite renderers of the object and its active descendants.
    void Init();
    /// Starts (or restarts) the flash; the component is enabled only while one is on.
    void Flash();
    bool IsFlashing() const { return remaining_ > 0; }

protected:
    void Update() override;
    void OnDisable() override { Restore(); }

private:
    void Apply(float amount);
    void Restore();
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers_;
    float remaining_ = 0;
};
