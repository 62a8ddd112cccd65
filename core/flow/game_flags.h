// A few transient flags shared by the lobby's drag handling and the tutorial; never saved.
//   GameFlags::Init();   // once, at start-up
#pragma once

class GameFlags {
public:
    static inline bool isOnDrag = false;
    static inline float tempPosX = 0;
    static inline float tempPosY = 0;
    static inline bool canTriggerTut = false;

    /// Clears all four flags.
    static void Init();
    /// Leaves the flags as they are.
    static void Reset() {}
};
