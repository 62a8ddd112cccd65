// The doors between rooms: the exits drawn for each room (one or two, each showing the room type behind
// it), the player's choice, and the resolution of a Random room into an elite, a monster or a special room.
// The run controller holds one and forwards its operations to it; after a choice the run leaves the room.
//   doors.DetermineDoors();                       // the exits of the room being prepared
//   doors.DetermineRoomType(DoorType::Top_Left);  // the player's choice
// The draws take their numbers from the engine's random source, in a fixed order.
#pragma once

#include "battle/context/battle_types.h"

class DoorPicker {
public:
    /// Draws the exits of the room being prepared and stores them (BattleContext's door state).
    void DetermineDoors();
    /// One door's room type.
    BattleRoomType DetermineNextRoomType();
    /// The player's door choice: opens the chosen door of the map, closes the others and stores the room
    /// type behind it; a door that was not offered leaves the room type as it is (logged).
    void DetermineRoomType(DoorType selectedDoorType);
    /// Resolves a Random room.
    void SpecialProcess();

    /// The chance that a door leads to a Random room after `specialRoomsSeen` special rooms in the run.
    static float RandomRoomChance(int specialRoomsSeen);
};
