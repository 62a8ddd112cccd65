// The templates (pages, views, controllers) of the UI shell and the meta services, registered with the engine by their
// addresses. Each feature of the folder adds its own lines here; the composition root calls this once per scene
// registration.
#pragma once

class UIMain;

namespace ui {

/// Registers every template of the subsystem under its address, and lets the acting overlay be created by
/// the page manager. Safe to call more than once.
void RegisterTemplates();

/// Puts the tip, message and popup layers on their places of the UI root (once, when the scene is built).
void AttachSceneLayers(UIMain& root);

}  // namespace ui
