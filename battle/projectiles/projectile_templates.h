// The object templates of the projectiles, built in code from the unit table: a bullet per ranged unit and
// stage ("bowman_2_bullet", "bone_king_bullet"; archers shoot straight, a fan of five from stage 4, mages
// missiles, batteries lobbed bombs), the fan's shot and the add-buff card's timed skill.
//   RegisterProjectileTemplates(GameData::AllUnit());
#pragma once

#include "core/data/csv_loader.h"
#include "core/data/table_records.h"

/// Registers the templates of every ranged row and the shared ones (again, when called again).
void RegisterProjectileTemplates(const DataTable<UnitArgs>& units);
