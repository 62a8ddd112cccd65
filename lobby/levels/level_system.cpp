#include "lobby/levels/level_system.h"

#include "battle/map/map_control.h"
#include "battle/run/battle_links.h"
#include "battle/run/battle_system.h"
#include "battle_ui/main/ui_battle_pause.h"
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
    // The battle screen's pause popup and its buttons act through the level service.
    UIBattlePause::SetActions({[] { if (LevelSystem* levels = Instance()) levels->OnPause(); },
                               [] { if (LevelSystem* levels = Instance()) levels->ClosePaues(); },
                               [] { if (LevelSystem* levels = Instance()) levels->OnQuitGame(); }});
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
    Game* game = Game::Instance();
    if (!game) {
        engine::Log::Warning("Game does not exist; quitting the level does nothing");
        return;
    }
    // The run is left where it is: its steps stop and it ends with neither results nor rewards.
    if (BattleSystem* battle = BattleSystem::Instance()) battle->QuitRun();
    game->OnChangeState(GameStates::Home);
    // Entering Home keeps the time scale: a quit from the pause would leave the lobby frozen, one at x2 fast.
    // In Home the resume gives scale 1.
    if (game->isGamePaused)
        game->ResumeGame();
    else
        game->OnApplyGameSpeed();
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
