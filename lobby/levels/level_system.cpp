#include "lobby/levels/level_system.h"

#include "battle/map/map_control.h"
#include "core/flow/game.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

void LevelSystem::Init() {
    engine::GameObject::Create(kMapObjectName).AddComponent<MapControl>().Init();
    // TODO(levels): select the level data of (Chapter, 1) into selectedLevelData once the level asset loads.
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
