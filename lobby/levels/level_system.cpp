#include "lobby/levels/level_system.h"

#include "battle/map/map_control.h"
#include "core/data/game_data.h"
#include "core/flow/game.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

void LevelSystem::Init() {
    engine::GameObject::Create(kMapObjectName).AddComponent<MapControl>().Init();
    selectedLevelData = FindLevel(LevelType::Chapter, 1);
}

std::shared_ptr<LevelData> LevelSystem::FindLevel(LevelType levelType, int levelID) {
    const auto& byType = GameData::AllLevelData().dictLevelData;
    auto it = byType.find(levelType);
    if (it == byType.end()) return nullptr;
    for (const auto& level : it->second)
        if (level && level->levelID == levelID) return level;
    return nullptr;
}

void LevelSystem::OnPlayLevel(LevelType levelType, int levelID) {
    std::shared_ptr<LevelData> level = FindLevel(levelType, levelID);
    if (!level) {
        engine::Log::Error("no level {} {} to play", EnumName(levelType), levelID);
        return;
    }
    selectedLevelData = std::move(level);
    if (Game* game = Game::Instance())
        game->OnChangeState(GameStates::Battle);
    else
        engine::Log::Warning("Game does not exist; the level is selected but no battle starts");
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
