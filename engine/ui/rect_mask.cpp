/*
 * Links the mask to its object's RectTransform; on destruction the link is cleared only if it
 * still points here.
 */
#include "engine/ui/rect_mask.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"

namespace engine {

void RectMask::Awake() {
    if (auto* rt = gameObject().rectTransform()) rt->uiLinks().mask = this;
}

void RectMask::OnDestroy() {
    if (auto* rt = gameObject().rectTransform(); rt && rt->uiLinks().mask == this) rt->uiLinks().mask = nullptr;
}

}  // namespace engine
