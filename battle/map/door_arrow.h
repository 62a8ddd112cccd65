// The arrow that stands in front of an exit while the player chooses the next room: a tap on it takes that
// door, as the next-room page's button over the door does.
//   auto& arrow = arrowObject.AddComponent<DoorArrow>();
//   arrow.door = &door;   // the door shows the arrow while it can be chosen
// The arrow has no collider: it is tapped, never run into, so pawns, bullets and the physics' overlap search
// never meet it. Its tap area is a box around it in the world. A tap that lands on the screen's UI (a page's
// button over the door, a panel) is the UI's, not the arrow's.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Finger;
}
class DoorComponent;

class DoorArrow : public engine::Component {
public:
    static constexpr const char* kObjectName = "Arrow";
    /// A press that moves farther than this (screen pixels) before it lifts is a drag, not a tap.
    static constexpr float kTapSlop = 40;

    engine::Ref<DoorComponent> door;
    /// Half the tap area in the arrow's own units; a little larger than the picture, for a finger.
    engine::Vec2 halfSize{0.9f, 0.8f};

    /// Whether the world point lies in the tap area.
    bool Contains(engine::Vec2 world) const;
    /// A tap at the screen point: takes the door when the tap is on the arrow and not on the UI. Returns
    /// whether it took it.
    bool OnTap(engine::Vec2 screen);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnFingerUp(engine::Finger& finger);
};
