// A few transient flags shared by the lobby's drag handling and the tutorial; never saved.
//   GameFlags::Init();   // once, at start-up
#pragma once

class GameFlags {
public:
    static bool isOnDrag;
    static float tempPosX;
    static float tempPosY;
    static bool canTriggerTut;

    /// Clears all four flags.
    static void Init();
    /// Leaves the flags as they are (the game's restart); the engine's reset clears them.
    static void Reset() {}
};
