// The battle camera and its framings: the fight, the card choice, and the two moves that carry the view out of
// one room and into the next. Each framing starts eased tweens (out-sine) of the camera object's position and
// of its orthographic size and returns at once; a new framing does not stop the tweens of an earlier one.
//   CameraControl::Ensure().SelectCamera();   // widens to 8.7 around (0, -0.8) in 0.5 s
// The camera object hangs under a container object (cameraContainer). The game scene builds the rig
// (BuildRig); a scene without one (a bare battle) gets it made on first use by Ensure().
#pragma once

#include "core/base/singleton.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class CameraControl : public Singleton<CameraControl> {
public:
    /// The framing of the fight (also where a new camera starts).
    static constexpr engine::Vec3 kBattlePosition{0, 1, -10};
    static constexpr float kBattleSize = 8;
    static constexpr engine::Vec3 kSelectPosition{0, -0.8f, -10};
    static constexpr float kSelectSize = 8.7f;
    static constexpr engine::Vec3 kExitRoomPosition{0, 3, -10};
    static constexpr engine::Vec3 kEnterRoomStart{0, -1, -10};

    // Kept from the scene's set-up; no framing reads them.
    float maxY = 30;
    float minY = -13;
    float moveSpeed = 20;
    bool isFollowing = false;
    engine::Ref<engine::Transform> cameraContainer;
    engine::Ref<engine::Transform> mechTransform;

    CameraControl() { wantsFrameCalls_ = false; }

    /// Builds the container and the main camera with this controller, at the fight framing.
    static CameraControl& BuildRig();
    /// The live controller, or a new rig when the scene has none.
    static CameraControl& Ensure();

    /// The fight: (0, 1, -10) in 0.3 s, size 8 in 0.5 s.
    void BattleCamera();
    /// The card choice: (0, -0.8, -10) in 0.5 s, size 8.7 in 0.5 s.
    void SelectCamera();
    /// Leaving a room: (0, 3, -10) in 0.2 s, size 8 in 0.5 s.
    void ExitRoomCamera();
    /// Entering a room: at once to (0, -1, -10), then (0, 1, -10) in 0.3 s; size 8 in 0.5 s.
    void EnterRoomCamera();

    /// The camera on this object (null when it has none).
    engine::Camera* camera() const;

protected:
    void Start() override;

private:
    void MoveTo(engine::Vec3 position, float seconds);
    void SizeTo(float size, float seconds);
};
