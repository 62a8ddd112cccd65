// The templates of the debug panel, registered with the engine by their addresses.
#pragma once

namespace debug {

/// Registers every template of the subsystem under its address. Safe to call more than once.
void RegisterTemplates();

}  // namespace debug
