// The templates (pages, views, controllers) of the battle, registered with the engine by their addresses.
// Each feature of the folder adds its own lines here; the composition root calls this once per scene
// registration.
// The feature folders of the battle form layers; a folder includes only those before it:
//   hooks, camera, grid, terrain   the battle's calls into sound, effects and the tutorial; camera; grids; terrain
//   context                        the run-wide state and types, its events, the run as its parts see it (BattleRun)
//   items, movers                  the relic items; the movers of units and bullets
//   units, projectiles             the fighters, and the field and HUD as they see them; their bullets
//   map, coins, field              the room map with its doors; the coin drops; the battlefield
//   weather, ai, rooms, cards      the weather; the computer opponent; special rooms and doors; hand and lineup
//   run                            the run controller (BattleSystem), which holds or reaches all of the above
// A lower folder reaches a higher one only through an interface it declares and the higher one fills.
#pragma once

namespace battle {

/// Registers every template of the subsystem under its address. Safe to call more than once.
void RegisterTemplates();

}  // namespace battle
