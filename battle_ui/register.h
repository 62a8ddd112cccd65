// The templates (pages, views, controllers) of the battle screens and input, registered with the engine by
// their addresses, and the views the battle draws through (the units' HUD, the doors' bubbles). Each feature
// of the folder adds its own lines here; the composition root calls this once per scene registration.
#pragma once

namespace battle_ui {

/// Registers every template of the subsystem under its address and installs its battle views. Safe to call
/// more than once.
void RegisterTemplates();
/// Installs only the views the battle draws through: the HUD as the units' HUD and the door bubble's
/// template (for a bare battle without the screens). Safe to call more than once.
void InstallBattleViews();

}  // namespace battle_ui
