// The orthographic camera the world is seen through. orthographicSize is half the height of the view
// in world units; the view fills the logical screen (1080 x 1920, origin bottom-left). Conversions use
// the camera's placement as it is at the moment of the call, so a tweened camera converts correctly.
//   auto& cam = go.AddComponent<engine::Camera>();    // tag the object "MainCamera" for Camera::main()
//   cam.SetOrthographicSize(9.6f);
//   engine::Vec3 world = engine::Camera::main()->ScreenToWorldPoint({540, 960, 10});
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    /// The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();
    /// Every enabled camera, in creation order.
    static std::vector<Camera*> allCameras();

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size > 1e-4f ? size : 1e-4f; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    /// Always true: the engine's cameras are orthographic.
    bool orthographic() const { return true; }
    /// Width over height of the view.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    /// World point to logical screen pixels; z is the distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// Logical screen pixels to a world point; the input z is the distance in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// World point to viewport coordinates (0..1 across the view).
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    /// The map from world space to logical screen pixels (z ignored).
    Affine2D worldToScreen() const;
    /// The part of the world the camera sees.
    Rect worldViewRect() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1};
};

}  // namespace engine
