// The level service: the level the next battle uses, and the switch from the lobby into a battle.
//   levels->RefreshLevelData(LevelType::Chapter, progress.level);   // the lobby's refresh selects it
//   levels->OnPlayLevel(LevelType::Chapter, progress.level);        // Play: the selected level's battle
// Play never selects a level itself: the battle fights the level of the last refresh, and without one
// (a number below 1) Play only logs an error and the game stays where it is.
#pragma once

#include <functional>
#include <memory>

#include "core/base/singleton.h"
#include "core/data/game_enums.h"
#include "core/data/level_data.h"

class LevelSystem : public Singleton<LevelSystem> {
public:
    /// Name of the room map's object.
    static constexpr const char* kMapObjectName = "RoomMap";

    /// The type and number last passed to OnPlayLevel.
    LevelType currentLevelType = LevelType::Chapter;
    int currentLevelID = 0;
    /// The level the next battle uses (a record of the level asset, or the shared generated record); the
    /// battle keeps a reference to it.
    std::shared_ptr<LevelData> selectedLevelData;
    /// The lobby's chapter selection, for the opening battle; the lobby installs it (LobbySystem::Init).
    std::function<void(int chapterID)> selectLobbyChapter;

    /// Creates the room map object, selects the first chapter level and installs the battle screen's pause
    /// actions.
    void Init();
    /// Selects the level of that type and number (none for a number below 1).
    void RefreshLevelData(LevelType levelType, int levelID);
    /// Stores the type and number, then enters the Battle state with the selected level; without a selected
    /// level only an error is written.
    void OnPlayLevel(LevelType levelType, int levelID);
    /// The opening battle: selects chapter 1 in the lobby (whose refresh selects the player's level), then
    /// plays; without the lobby's selection installed it plays the selected level.
    void OnPlayOpeningBattle();
    /// The player leaves: a battle run under way is left without results, the game goes back to Home and
    /// runs there at time scale 1, no longer paused.
    void OnQuitGame();
    /// The player's pause.
    void OnPause();
    /// The player's resume.
    void OnResume();
    /// The pause panel's close: resumes.
    void ClosePaues() { OnResume(); }
    /// Do nothing.
    void OnCompleteLevel() {}
    void OnExit() {}
};
