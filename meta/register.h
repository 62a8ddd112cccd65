// The templates (pages, views, controllers) of the meta services (audio, rewards, tips, dialogs, popups,
// settings, screen effects), registered with the engine by their addresses. Each feature of the folder adds
// its own lines here; the composition root calls this once per scene registration.
#pragma once

class UIMain;

namespace meta {

/// Registers every template of the meta services under its address, and installs what the UI shell reaches
/// them through (the buttons' sound and tutorial tip, the header's coin count). Safe to call more than once.
void RegisterTemplates();

/// Puts the tip, message, popup and effect layers on their places of the UI root (once, when the scene is
/// built).
void AttachSceneLayers(UIMain& root);

}  // namespace meta
