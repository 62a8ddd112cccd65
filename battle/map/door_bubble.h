// What a door of the room map shows over itself: the kind of room behind an exit, shown while the exit stands
// open and marked when the player chooses it. The battle HUD draws it (HudGateBubble, battle_ui/hud) and
// registers its template under kTemplate; the door template builds one from it when it is registered, and a
// door without a bubble shows nothing and works the same.
//   if (DoorBubble* bubble = door.hudGateBubble.get()) bubble->Show(BattleRoomType::Elite);
#pragma once

#include "battle/context/battle_types.h"
#include "engine/core/component.h"

class DoorBubble : public engine::Component {
public:
    /// The address of the bubble's template.
    static constexpr const char* kTemplate = "HudGateBubble";

    /// Shows the room type behind the door.
    virtual void Show(BattleRoomType roomType) = 0;
    /// The door was chosen.
    virtual void Select() = 0;
    virtual void Hide() = 0;
    virtual bool shown() const = 0;
};
