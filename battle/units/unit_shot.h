// A bullet as the pawn that fires it sees it: taken from the battlefield's pools, launched at a target with
// what its hit does (the shooter's damage). The projectiles (BulletUnit and its kinds, battle/projectiles)
// implement it; a pawn finds it on the bullet it spawned.
//   shot->Launch(name, target, isEnemy, 1.0f, [](Unit& hit) { hit.TakeDamage(...); });
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"

class Unit;

class UnitShot : public engine::Component {
public:
    /// Launches at `targetUnit`'s hit point (given back at once without a target); `action` gets the unit hit.
    virtual void Launch(std::string bulletName, Unit* targetUnit, bool isEnemy, float size,
                        std::function<void(Unit&)> action) = 0;
};
