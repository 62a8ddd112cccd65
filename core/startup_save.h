// The two saved values the game's top level reads: the progress section's first-game flag and the game
// speed. The speed is a stored setting. The first-game flag is held in memory with a fresh save's value
// (true) until the player's save is loaded by GameData; like the save's flag, clearing it is not written
// anywhere by itself.
#pragma once

class StartupSave {
public:
    /// Stored-settings key of the game speed (a SpeedType value).
    static constexpr const char* kGameSpeedKey = "gameSpeed";

    /// The save's `isFirstGame`.
    static bool IsFirstGame();
    static void SetIsFirstGame(bool value);
    /// The stored speed as a number: 0, 1 and 2 are SpeedType values; anything else is kept as it is.
    static int GameSpeed();
    /// Stores the speed setting.
    static void SetGameSpeed(int value);
    /// Back to a fresh save's first-game flag (engine reset between tests).
    static void Reset();
};
