/*
 * Returns the version constant from the header through a linked function.
 */
#include "core/flow/game_info.h"

namespace game {
const char* VersionString() { return kGameVersion; }
}  // namespace game
