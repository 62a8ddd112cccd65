// Chapters and levels: the level being played and the switch between the lobby and a battle.
//   LevelSystem::Instance()->OnPlayLevel(LevelType::Chapter, 1);   // selects it and enters Battle
#pragma once

#include <memory>

#include "core/base/singleton.h"
#include "core/data/game_enums.h"
#include "core/data/level_data.h"

class LevelSystem : public Singleton<LevelSystem> {
public:
    /// Name of the room map's object.
    static constexpr const char* kMapObjectName = "RoomMap";

    /// The level being played (a record of the level asset); the battle keeps a reference to it.
    std::shared_ptr<LevelData> selectedLevelData;

    /// Creates the room map object and selects the first chapter level.
    void Init();
    /// The authored level of that type and id, or null.
    static std::shared_ptr<LevelData> FindLevel(LevelType levelType, int levelID);
    /// Selects the level and enters the Battle state; without such a level only an error is written.
    void OnPlayLevel(LevelType levelType, int levelID);
    /// Back to Home.
    void OnQuitGame();
    /// The player's pause.
    void OnPause();
    /// The player's resume.
    void OnResume();
};
