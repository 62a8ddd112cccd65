// A battle without the rest of the game, for tests and benchmarks: the event bus, the battle object with
// its systems, the room map and the results, over the game's own tables.
//   battlearena::LoadTables(tempDir);              // the tables and a fresh save in `tempDir`
//   battlearena::Arena arena = battlearena::Build();
//   battlearena::PrepareUnits({"footman"}, {"skeleton"});
//   PawnUnit* p = battlearena::AddPawn("footman", 1, 1, /*isEnemy=*/false, {0, -2, 0});
//   battlearena::StartFight();                    // the run's Play state, every pawn fighting
//   battlearena::AddPresentation();               // optional: camera, UI, screen effects
// Pawns are made at once (their templates are cached first). Call engine::ResetEngine() between uses.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

class BattleSystem;
class BattleFieldSystem;
class PawnUnit;

namespace battlearena {

struct Arena {
    BattleSystem* battle = nullptr;
    BattleFieldSystem* field = nullptr;
};

/// Loads the game's tables and assets, with the save folder at `saveDir` (a new save when it has none).
/// False when the tables could not be loaded.
bool LoadTables(const std::string& saveDir);
/// Builds the scene's bus, pools and room-map pieces, the battle UI's views the battle draws through (health
/// bars, damage numbers, door bubbles) and the battle object (run, battlefield, placement grids, results,
/// weather, room map).
Arena Build();
/// Adds what the player sees around the fight: the battle camera, the UI root with its layers (the screen
/// effects' layer among them) and the battle screen's first page, the pools, the fly targets, the preloaded
/// effect templates and the effect service. False when the preload did not finish.
bool AddPresentation();
/// A run's relic summary with an entry for each own and enemy unit kind (nothing held).
void PrepareUnits(const std::vector<std::string>& own, const std::vector<std::string>& enemy);
/// A pawn of the unit at a stage and level, put into Birth; null when it could not be made.
PawnUnit* AddPawn(const std::string& unitName, int stage, int level, bool isEnemy, engine::Vec3 position);
/// Enters the fight: the run's state becomes Play and every pawn starts fighting.
void StartFight();

}  // namespace battlearena
