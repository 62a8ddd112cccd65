#include "battle/units/outline_effect.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

void OutlineEffect::SetHighlight(bool highlight) {
    if (isHighlight == highlight) return;
    isHighlight = highlight;
    for (engine::SpriteRenderer* sr : GetComponentsInChildren<engine::SpriteRenderer>())
        sr->SetGlowAmount(highlight ? 0.35f : 0.0f);
}
