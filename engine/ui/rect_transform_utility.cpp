/*
 * Maps a screen point into a rect in two steps: to world space through the camera, or unchanged
 * without one, then through the inverse of the rect's localToWorld matrix. The containment test
 * builds on this mapping. The other direction turns a world point or an object's centre into
 * screen pixels.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform&, Vec2 screenPoint, const Camera* cam,
                                                              Vec3& worldPoint) {
    if (!cam) {
        worldPoint = {screenPoint.x, screenPoint.y, 0};
        return true;
    }
    worldPoint = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                              const Camera* cam, Vec2& localPoint) {
    Vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
    Affine2D m = rect.localToWorld();
    // The determinant is the area scale of the matrix; a scale of 0 on one axis makes it 0, and
    // the inverse would divide by it.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;  // a rect squashed flat maps nothing
    Vec3 local = m.Inverse().Apply({world.x, world.y, 0});
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                                        const Camera* cam) {
    Vec2 local;
    // `local` is read only when the mapping succeeded.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local) && rect.rect().Contains(local);
}

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vec3 worldPoint) {
    if (!cam) return {worldPoint.x, worldPoint.y};
    Vec3 s = cam->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

Vec2 RectTransformUtility::ScreenCenterOf(const GameObject& go) {
    return ScreenCenterOf(go, go.GetComponentInParent<Canvas>());
}

Vec2 RectTransformUtility::ScreenCenterOf(const GameObject& go, Canvas* canvas) {
    Vec3 corners[4];
    if (auto* rt = go.rectTransform())
        rt->GetWorldCorners(corners);
    else
        corners[0] = corners[2] = go.transform().position();
    // Corners 0 and 2 are diagonal, so their midpoint is the centre; without a rect both hold the
    // position.
    Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    bool screenSpace = canvas && canvas->rootCanvas()->isScreenSpace();
    if (!screenSpace) {
        // With no camera at all, the world coordinates are returned unchanged.
        Camera* cam =
            canvas && canvas->rootCanvas()->worldCamera() ? canvas->rootCanvas()->worldCamera() : Camera::main();
        if (cam) centre = cam->WorldToScreenPoint(centre);
    }
    return {centre.x, centre.y};
}

}  // namespace engine
