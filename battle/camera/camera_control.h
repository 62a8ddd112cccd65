// The battle camera's framings. For now each framing is taken at once (the eased moves come with the
// battle presentation); the camera is created on first use when the scene has none.
#pragma once

namespace engine {
class Camera;
}

class CameraControl {
public:
    static engine::Camera& EnsureCamera();
    /// The fight: (0, 1), half-height 8.
    static void BattleCamera();
    /// The card choice: (0, -0.8), half-height 8.7.
    static void SelectCamera();
    /// Leaving a room: (0, 3).
    static void ExitRoomCamera();
    /// Entering a room: from (0, -1) to the fight framing.
    static void EnterRoomCamera();
};
