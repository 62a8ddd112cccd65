// Identity of the game as the platform layer and the save folders see it.
#pragma once

namespace game {
inline constexpr const char* kGameName = "battle-game";
inline constexpr const char* kGameVersion = "0.1.0";
inline constexpr const char* kGameIdentifier = "com.studio.battlegame";
/// Version as a string (for logs and the summary line).
const char* VersionString();
}  // namespace game
