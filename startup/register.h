// The one list of the subsystems whose templates the game registers. A new subsystem adds one line to
// RegisterSubsystemTemplates; a new feature adds its templates to its own subsystem's register.cpp.
#pragma once

namespace game {

/// Registers the templates of every subsystem. Safe to call more than once.
void RegisterSubsystemTemplates();

}  // namespace game
