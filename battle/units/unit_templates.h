// The object templates of the units: one per unit name and stage ("footman_2"), one per boss ("bone_king"),
// a bullet per ranged unit and stage ("bowman_2_bullet", "bone_king_bullet"; archers shoot straight, a fan of
// five from stage 4, mages missiles, batteries lobbed bombs), the fan's shot and the add-buff card's timed
// skill, built in code from the unit table. A unit template holds a dynamic body (no gravity, damping 6, no rotation) with a solid circle (the
// knights: a capsule and a trigger), the animator with the states and clip events of UnitAnimation, the
// hit-point and shoot-point children, the side-coloured base and a placeholder body that reads the unit
// and its stage. The fighting behaviour is attached by the battlefield by the row's pawn type.
//   RegisterUnitTemplates(GameData::AllUnit());
#pragma once

#include <memory>

#include "core/data/csv_loader.h"
#include "core/data/table_records.h"
#include "engine/render/animator_controller.h"

/// Registers the templates of every row (again, when called again).
void RegisterUnitTemplates(const DataTable<UnitArgs>& units);
/// The animator controller every unit template shares.
std::shared_ptr<engine::AnimatorController> UnitAnimatorController();
