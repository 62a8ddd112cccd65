/*
 * Keeps a shared list of enabled cameras and converts points between world, screen and viewport.
 * The conversions all rest on worldToScreen, which is rebuilt from the current transform at each
 * call, so nothing cached can go stale.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"

namespace engine {

namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

Camera::Camera() { wantsFrameCalls_ = false; }
Camera::~Camera() { std::erase(Enabled(), this); }

void Camera::OnEnable() {
    // The check keeps a camera from being listed twice; one that is enabled again goes to the end.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}
void Camera::OnDisable() { std::erase(Enabled(), this); }

Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    // Without a tagged camera, the one enabled longest is used.
    return Enabled().empty() ? nullptr : Enabled().front();
}

std::vector<Camera*> Camera::allCameras() { return Enabled(); }

float Camera::aspect() const { return static_cast<float>(Screen::width()) / Screen::height(); }
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Affine2D Camera::worldToScreen() const {
    // Camera placement without scale: the view does not grow with the camera object's scale.
    Affine2D view = Affine2D::TRS(transform().position(), transform().rotation(), {1, 1, 1}).Inverse();
    // Pixels per world unit: a height of 1920 and a size of 9.6 give 1920 / 19.2 = 100.
    // SetOrthographicSize keeps the divisor above 0.
    float s = Screen::height() / (2 * orthographicSize_);
    Affine2D toPixels;
    toPixels.a = s;
    toPixels.d = s;
    toPixels.tx = Screen::width() / 2.0f;
    toPixels.ty = Screen::height() / 2.0f;
    // The view applies first, putting the camera at the origin; scaling and the shift to the
    // screen's centre follow.
    return toPixels * view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 p = worldToScreen().Apply({world.x, world.y, 0});
    return {p.x, p.y, world.z - transform().position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 p = worldToScreen().Inverse().Apply({screen.x, screen.y, 0});
    // Depth is added back to the camera's z: a camera at -10 and an input z of 10 give world z 0.
    return {p.x, p.y, transform().position().z + screen.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 s = WorldToScreenPoint(world);
    return {s.x / Screen::width(), s.y / Screen::height(), s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return ScreenToWorldPoint({viewport.x * Screen::width(), viewport.y * Screen::height(), viewport.z});
}

Rect Camera::worldViewRect() const {
    Vec3 c = transform().position();
    // Size 9.6 with aspect 0.5625 gives a half width of 5.4.
    float h = orthographicSize_, w = h * aspect();
    return {c.x - w, c.y - h, 2 * w, 2 * h};
}

}  // namespace engine
