// Chapters and levels: the level being played and the switch between the lobby and a battle.
#pragma once

#include "core/base/singleton.h"

class LevelSystem : public Singleton<LevelSystem> {
public:
    /// Name of the room map's object.
    static constexpr const char* kMapObjectName = "RoomMap";

    /// Creates the room map object and selects the first chapter level.
    void Init();
    /// Back to Home.
    void OnQuitGame();
    /// The player's pause.
    void OnPause();
    /// The player's resume.
    void OnResume();
};
