// The two saved values the game's top level reads: the progress section's first-game flag and the misc
// section's game speed. Both live in the player's save once GameData has loaded it; before that (and in
// tests without a save) they are held in memory with a fresh save's values. Changing them is not written
// to the file by itself: the next save carries them.
#pragma once

class StartupSave {
public:
    /// The save's `isFirstGame`.
    static bool IsFirstGame();
    static void SetIsFirstGame(bool value);
    /// The saved speed as a number: 0, 1 and 2 are SpeedType values; anything else is kept as it is.
    static int GameSpeed();
    static void SetGameSpeed(int value);
    /// Back to a fresh save's values for the in-memory fallback (engine reset between tests).
    static void Reset();
};
