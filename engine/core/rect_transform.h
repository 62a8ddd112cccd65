// The transform of UI elements: anchors, pivot, anchored position and size relative to the parent's rect.
// Here are the fields; the layout maths that turn them into a placement belong to the UI toolkit.
#pragma once

#include "engine/core/transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
};

}  // namespace engine
