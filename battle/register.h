// The templates (pages, views, controllers) of the battle, registered with the engine by their addresses.
// Each feature of the folder adds its own lines here; the composition root calls this once per scene
// registration.
// The feature folders of the battle form layers (the README's layout lists them, lowest first: hooks ...
// context ... units, projectiles, map ... run); a lower folder reaches a higher one only through an interface
// it declares and the higher one fills (BattleRun, UnitField, UnitHud, BattleLinks, ...).
#pragma once

namespace battle {

/// Registers every template of the subsystem under its address. Safe to call more than once.
void RegisterTemplates();

}  // namespace battle
