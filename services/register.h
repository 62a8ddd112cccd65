// The templates (pages, views, controllers) of account, advertising and analytics, registered with the engine by their addresses.
// Each feature of the folder adds its own lines here; the composition root calls this once per scene
// registration.
#pragma once

namespace services {

/// Registers every template of the subsystem under its address. Safe to call more than once.
void RegisterTemplates();

}  // namespace services
