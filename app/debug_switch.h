// Whether this build has the developers' debug tools (the GAME_DEBUG_TOOLS build option), and the refusal of
// --debug by a build without them: a player's build has no debug panel, no sandbox and no cheats to switch on.
#pragma once

#include <string>

namespace game {

#ifndef GAME_DEBUG_TOOLS
#define GAME_DEBUG_TOOLS 0
#endif

/// True in a build configured with -DGAME_DEBUG_TOOLS=ON.
inline constexpr bool kDebugToolsBuiltIn = GAME_DEBUG_TOOLS != 0;

/// The exit code of a --debug that this build cannot honour; the reason goes to standard error.
inline constexpr int kExitDebugNotBuilt = 3;

/// The text refusing --debug, or empty when the run may go on (not asked for, or the tools are built in).
inline std::string DebugSwitchRefusal(bool requested, bool builtIn) {
    if (!requested || builtIn) return {};
    return "--debug needs a build with the debug tools (configure with -DGAME_DEBUG_TOOLS=ON); this build has none";
}

}  // namespace game
