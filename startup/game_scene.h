// The game scene, built in code: the kept root with the event bus and Game, the start-up, the UI root with
// the page manager's groups, and the tutorial service. Everything else is created by the start-up.
// Registering the scene also registers every subsystem's templates and installs the game's flow.
//   game::RegisterGameScene();                                 // once, before loading it
//   engine::SceneManager::LoadSceneNow(game::kGameSceneName);
#pragma once

#include "startup/game_scene_names.h"

namespace game {

/// Registers the scene, every subsystem's templates and the game flow. Safe to call more than once.
void RegisterGameScene();
/// Builds the scene's root objects into the current world (the scene's builder).
void BuildGameScene();
/// The developer's switch: scenes built after it (until the engine resets) set Game::isDebugMode to `on`,
/// so the developer keys work. A player's run keeps it off.
void SetDebugMode(bool on);

}  // namespace game
