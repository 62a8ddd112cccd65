// The templates (pages, views, controllers) of tournaments, ranks and leaderboards, registered with the engine by their addresses.
// Each feature of the folder adds its own lines here; the composition root calls this once per scene
// registration.
#pragma once

namespace competition {

/// Registers every template of the subsystem under its address, and what its features install into the
/// shell (the header's profile hub, the leaderboard's footer tab, the tournament's developer key). Safe to
/// call more than once.
void RegisterTemplates();

}  // namespace competition
