// The object templates of the units: one per unit name and stage ("footman_2") and one per boss
// ("bone_king"), built in code from the unit table (their bullets and the add-buff card's skill are the
// projectiles', see battle/projectiles/projectile_templates.h). A unit template holds a dynamic body (no
// gravity, damping 6, no rotation) with a solid circle (the knights: a capsule and a trigger), the animator
// with the states and clip events of UnitAnimation, the hit-point and shoot-point children, the side-coloured
// base and a placeholder body that reads the unit and its stage. The fighting behaviour is attached by the
// battlefield by the row's pawn type.
//   RegisterUnitTemplates(GameData::AllUnit());
#pragma once

#include <memory>

#include "core/data/csv_loader.h"
#include "core/data/table_records.h"
#include "engine/render/animator_controller.h"
#include "engine/render/sprite.h"

/// The sorting orders of a unit's pictures (its bullets draw just above its body).
struct UnitSorting {
    static constexpr int kShadow = 9, kBase = 10, kBody = 11;
};

/// Registers the templates of every row (again, when called again).
void RegisterUnitTemplates(const DataTable<UnitArgs>& units);
/// A filled disk, white, tinted by its renderer: the side-coloured base and the shadow of a unit, a bullet.
engine::SpritePtr UnitDiskSprite();
/// The animator controller every unit template shares.
std::shared_ptr<engine::AnimatorController> UnitAnimatorController();
