#include "lobby/levels/level_system.h"

#include "battle/map/map_control.h"
#include "battle/run/battle_links.h"
#include "core/data/enum_info.h"
#include "core/data/game_data.h"
#include "core/flow/game.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

void LevelSystem::Init() {
    // The battle fights the level selected here.
    BattleLinks::SetSelectedLevel([] {
        LevelSystem* levels = Instance();
        return levels ? levels->selectedLevelData : nullptr;
    });
    engine::GameObject::Create(kMapObjectName).AddComponent<MapControl>().Init();
    selectedLevelData = GameData::AllLevelData().GetLevelData(LevelType::Chapter, 1);
}

void LevelSystem::RefreshLevelData(LevelType levelType, int levelID) {
    selectedLevelData = GameData::AllLevelData().GetLevelData(levelType, levelID);
}

void LevelSystem::OnPlayLevel(LevelType levelType, int levelID) {
    currentLevelType = levelType;
    currentLevelID = levelID;
    if (!selectedLevelData) {
        engine::Log::Error("no level is selected for {} level {}: the battle does not start", EnumName(levelType),
                           levelID);
        return;
    }
    if (Game* game = Game::Instance())
        game->OnChangeState(GameStates::Battle);
    else
        engine::Log::Warning("Game does not exist; the level is selected but no battle starts");
}

void LevelSystem::OnPlayOpeningBattle() {
    if (selectLobbyChapter)
        selectLobbyChapter(1);
    else
        engine::Log::Warning("LobbySystem does not exist; the opening battle plays the selected level");
    OnPlayLevel(LevelType::Chapter, 1);
}

void LevelSystem::OnQuitGame() {
    if (Game* game = Game::Instance())
        game->OnChangeState(GameStates::Home);
    else
        engine::Log::Warning("Game does not exist; quitting the level does nothing");
}

void LevelSystem::OnPause() {
    if (Game* game = Game::Instance())
        game->PauseGame();
    else
        engine::Log::Warning("Game does not exist; pause does nothing");
}

void LevelSystem::OnResume() {
    if (Game* game = Game::Instance())
        game->ResumeGame();
    else
        engine::Log::Warning("Game does not exist; resume does nothing");
}
