// The templates (pages, views, controllers) of the lobby and progression, registered with the engine by their addresses.
// Each feature of the folder adds its own lines here; the composition root calls this once per scene
// registration.
#pragma once

namespace lobby {

/// Registers every template of the subsystem under its address, and the footer tabs of its home pages.
/// Safe to call more than once.
void RegisterTemplates();

}  // namespace lobby
