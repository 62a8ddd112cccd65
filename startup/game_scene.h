// The game scene, built in code: the kept root with the event bus and Game, the start-up, the UI root with
// the page manager's groups, and the tutorial service. Everything else is created by the start-up.
// Registering the scene also registers every subsystem's templates and installs the game's flow.
//   game::RegisterGameScene();                                 // once, before loading it
//   engine::SceneManager::LoadSceneNow(game::kGameSceneName);
#pragma once

#include "core/flow/game.h"

namespace game {

/// The scene's name; a restart loads it again.
inline constexpr const char* kGameSceneName = Game::kSceneName;
/// The battle mode's first sub-page bears the scene's name.
inline constexpr const char* kBattleFirstSubPage = kGameSceneName;
/// Name of the UI root object carrying the page manager.
inline constexpr const char* kUIRootName = "UI";

/// Registers the scene, every subsystem's templates and the game flow. Safe to call more than once.
void RegisterGameScene();
/// Builds the scene's root objects into the current world (the scene's builder).
void BuildGameScene();

}  // namespace game
