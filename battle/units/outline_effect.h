// The highlight of a pawn inside an aimed card's area: a glowing outline made of eight copies of each sprite
// part, shifted by 0.1 units (in the part's own space) in the four straight and four diagonal directions
// and drawn just behind the part in the glow material.
//   pawn.SetHighlight(true);    // the first time makes the copies; later times switch them on and off
//   pawn.SetHighlight(false);   // before the first lighting: nothing to hide, no copies made
// The copies are made once and reused; they keep the sprite each part had when they were made.
#pragma once

#include <memory>
#include <vector>

#include "core/assets/material.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class OutlineEffect : public engine::Component {
public:
    static constexpr const char* kOutlineName = "Outline";

    std::vector<engine::Ref<engine::SpriteRenderer>> originalRenderers;
    std::vector<engine::Ref<engine::GameObject>> outlineObjects;
    float outlineSize = 1;  // kept from the template; the copies' offset comes from outlinePixelSize
    int outlinePixelSize = 10;
    std::shared_ptr<const Material> colorGlow;
    bool isHighlight = false;

    OutlineEffect() { wantsFrameCalls_ = false; }

    /// Stores the flag, makes the copies when there are none and it lights, and switches every copy on or off.
    void SetHighlight(bool highlight);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CreateOutline();
    void ShowCopies(bool on);
};
