// A bullet as the pawn that fires it sees it: taken from the battlefield's pools, launched at a target with
// what its hit does (the shooter's damage). The projectiles (BulletUnit and its kinds, battle/projectiles)
// implement it; a pawn finds it on the bullet it spawned.
//   shot->Launch(name, target, isEnemy, 1.0f, ShotHit::Damage(shooter, attack, isEnemy));
#pragma once

#include <string_view>

#include "battle/units/shot_hit.h"
#include "engine/core/component.h"

class Unit;

class UnitShot : public engine::Component {
public:
    /// Launches at `targetUnit`'s hit point (given back at once without a target); `action` gets the unit hit.
    virtual void Launch(std::string_view bulletName, Unit* targetUnit, bool isEnemy, float size,
                        ShotHit action) = 0;
};
