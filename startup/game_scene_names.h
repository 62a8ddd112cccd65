// The names the game scene gives: the scene itself, the battle mode's first sub-page and the UI root. Apart
// from game_scene.h so that the game flow, which the scene installs, can use them too.
#pragma once

#include "core/flow/game.h"

namespace game {

/// The scene's name; a restart loads it again.
inline constexpr const char* kGameSceneName = Game::kSceneName;
/// The battle mode's first sub-page bears the scene's name.
inline constexpr const char* kBattleFirstSubPage = kGameSceneName;
/// Name of the UI root object carrying the page manager.
inline constexpr const char* kUIRootName = "UI";

}  // namespace game
