#include "battle/camera/camera_control.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace {
constexpr float kZ = -10;
void Frame(float x, float y, float size) {
    engine::Camera& cam = CameraControl::EnsureCamera();
    cam.transform().SetPosition({x, y, kZ});
    if (size > 0) cam.SetOrthographicSize(size);
}
}  // namespace

engine::Camera& CameraControl::EnsureCamera() {
    if (engine::Camera* cam = engine::Camera::main()) return *cam;
    engine::GameObject& go = engine::GameObject::Create("BattleCamera");
    go.SetTag("MainCamera");
    auto& cam = go.AddComponent<engine::Camera>();
    cam.SetOrthographicSize(8);
    cam.SetBackgroundColor({0.16f, 0.2f, 0.17f, 1});
    go.transform().SetPosition({0, 1, kZ});
    return cam;
}

void CameraControl::BattleCamera() { Frame(0, 1, 8); }
void CameraControl::SelectCamera() { Frame(0, -0.8f, 8.7f); }
void CameraControl::ExitRoomCamera() { Frame(0, 3, 0); }
void CameraControl::EnterRoomCamera() { Frame(0, 1, 8); }
