/*
 * Turns a finger lift into the choice of a door. While enabled, the arrow listens to the global
 * finger-up event; OnFingerUp drops drags, and OnTap rules out a missing door or camera, an
 * inactive arrow, the UI and a miss before it calls the door.
 */
#include "battle/map/door_arrow.h"

#include <cmath>

#include "battle/map/door_component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/finger.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"

bool DoorArrow::Contains(engine::Vec2 world) const {
    const engine::Vec3 centre = transform().position();
    const engine::Vec3 scale = transform().lossyScale();
    // The absolute scale keeps the box valid for a mirrored arrow: an x scale of -2 gives a half
    // width of 1.8.
    return std::abs(world.x - centre.x) <= halfSize.x * std::abs(scale.x) &&
           std::abs(world.y - centre.y) <= halfSize.y * std::abs(scale.y);
}

bool DoorArrow::OnTap(engine::Vec2 screen) {
    DoorComponent* owner = door.get();
    engine::Camera* cam = engine::Camera::main();
    if (!owner || !cam || !gameObject().activeInHierarchy()) return false;
    engine::RaycastResult front;
    if (engine::UISystem::RaycastFront(screen, front)) return false;
    const engine::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    if (!Contains({world.x, world.y})) return false;
    owner->OnArrow();
    return true;
}

void DoorArrow::OnEnable() { engine::Fingers::onFingerUp.AddListener(this, &DoorArrow::OnFingerUp); }

void DoorArrow::OnDisable() { engine::Fingers::onFingerUp.RemoveListener(this, &DoorArrow::OnFingerUp); }

void DoorArrow::OnDestroy() { engine::Fingers::onFingerUp.RemoveListener(this, &DoorArrow::OnFingerUp); }

void DoorArrow::OnFingerUp(engine::Finger& finger) {
    const engine::Touch& t = finger.currentTouch();
    const engine::Vec2 moved = t.screenPosition - t.startScreenPosition;
    // Measures from the first touch to the lift, not along the path: (24, 32) is exactly 40 and
    // still a tap, (30, 30) is about 42.4 and a drag.
    if (std::sqrt(moved.x * moved.x + moved.y * moved.y) > kTapSlop) return;
    OnTap(t.screenPosition);
}
