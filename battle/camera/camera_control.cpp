/*
 * Builds the battle camera's rig and moves between its framings. Each framing pairs a MoveTo with
 * a SizeTo, two independent tweens that may end at different times.
 */
#include "battle/camera/camera_control.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"

namespace {
constexpr float kSizeSeconds = 0.5f;
const engine::Color kBackground{0.16f, 0.2f, 0.17f, 1};
}  // namespace

CameraControl& CameraControl::BuildRig() {
    engine::GameObject& container = engine::GameObject::Create("CameraContainer");
    engine::GameObject& go = engine::GameObject::Create("BattleCamera", &container.transform());
    go.SetTag("MainCamera");
    auto& cam = go.AddComponent<engine::Camera>();
    cam.SetOrthographicSize(kBattleSize);
    cam.SetBackgroundColor(kBackground);
    go.transform().SetPosition(kBattlePosition);
    auto& control = go.AddComponent<CameraControl>();
    // Set here so the container is known at once, without waiting for Start.
    control.cameraContainer = &container.transform();
    return control;
}

CameraControl& CameraControl::Ensure() {
    if (CameraControl* live = Instance()) return *live;
    return BuildRig();
}

void CameraControl::Start() {
    // Covers a controller that BuildRig did not make; without a parent the present value stays.
    if (engine::Transform* parent = transform().parent()) cameraContainer = parent;
}

engine::Camera* CameraControl::camera() const { return GetComponent<engine::Camera>(); }

void CameraControl::MoveTo(engine::Vec3 position, float seconds) {
    engine::Tween::Move(transform(), position, seconds).SetEase(engine::Ease::OutSine);
}

void CameraControl::SizeTo(float size, float seconds) {
    engine::Camera* cam = camera();
    // Without a camera only the size change is skipped; the move still runs.
    if (!cam) return;
    engine::Tween::To([cam] { return cam->orthographicSize(); }, [cam](float v) { cam->SetOrthographicSize(v); }, size,
                      seconds)
        .SetEase(engine::Ease::OutSine)
        .SetTarget(cam);
}

void CameraControl::BattleCamera() {
    MoveTo(kBattlePosition, 0.3f);
    SizeTo(kBattleSize, kSizeSeconds);
}

void CameraControl::SelectCamera() {
    MoveTo(kSelectPosition, 0.5f);
    SizeTo(kSelectSize, kSizeSeconds);
}

void CameraControl::ExitRoomCamera() {
    MoveTo(kExitRoomPosition, 0.2f);
    SizeTo(kBattleSize, kSizeSeconds);
}

void CameraControl::EnterRoomCamera() {
    // The jump must come before MoveTo so that the tween starts from y = -1. The view then rises 2
    // units to y = 1, going on in the upward direction of ExitRoomCamera, which ends at y = 3.
    transform().SetPosition(kEnterRoomStart);
    MoveTo(kBattlePosition, 0.3f);
    SizeTo(kBattleSize, kSizeSeconds);
}
