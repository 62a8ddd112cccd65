// Chapters and levels. Built so far: the room map object, quitting a level, pause and resume; no level selection
// or playing yet.
#pragma once

#include "core/base/singleton.h"

class LevelSystem : public Singleton<LevelSystem> {
public:
    /// Name of the room map's object.
    static constexpr const char* kMapObjectName = "RoomMap";

    /// Creates the room map object.
    void Init();
    /// Back to Home.
    void OnQuitGame();
    /// The player's pause.
    void OnPause();
    /// The player's resume.
    void OnResume();
};
