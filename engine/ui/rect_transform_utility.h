// Conversions between screen points (logical pixels, bottom-left origin) and UI rectangles.
// Pass a null camera for screen-space overlay canvases; a world-space canvas's camera otherwise.
//   engine::Vec2 local;
//   if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, finger, nullptr, local)) ...
//   engine::Input::InjectClick(engine::RectTransformUtility::ScreenCenterOf(button));   // tap a button
#pragma once

#include "engine/core/math.h"
#include "engine/core/rect_transform.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;

class RectTransformUtility {
public:
    /// The point in `rect`'s local space under `screenPoint`; false when it cannot be mapped.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Camera* cam,
                                                   Vec2& localPoint);
    /// The world point on `rect`'s plane under `screenPoint`.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Camera* cam,
                                                   Vec3& worldPoint);
    /// True when `screenPoint` is inside `rect`.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint, const Camera* cam = nullptr);
    /// A world point to screen pixels: through `cam`, or unchanged without one (overlay canvases).
    static Vec2 WorldToScreenPoint(const Camera* cam, Vec3 worldPoint);
    /// The centre of an object's rect (its position when it has no RectTransform) in screen pixels: as it is
    /// on a screen-space canvas, else through its root canvas's camera or the main camera (world objects).
    static Vec2 ScreenCenterOf(const GameObject& go);
    /// The same with the object's nearest active canvas at or above it already known (null: none), for walks
    /// that carry it down the tree.
    static Vec2 ScreenCenterOf(const GameObject& go, Canvas* canvas);
};

}  // namespace engine
