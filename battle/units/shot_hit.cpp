/*
 * Delivers a shot either as damage through the victim's TakeDamage or as a stored action, never
 * both.
 */
#include "battle/units/shot_hit.h"

#include "battle/units/unit.h"
#include "battle/units/unit_types.h"

ShotHit ShotHit::Damage(Unit& shooter, float attack, bool isEnemy) {
    ShotHit hit;
    hit.shooter_ = &shooter;
    hit.attack_ = attack;
    hit.isEnemy_ = isEnemy;
    hit.damage_ = true;
    return hit;
}

void ShotHit::operator()(Unit& victim) const {
    // A default-built hit has no action either, so it does nothing.
    if (!damage_) {
        if (action_) action_(victim);
        return;
    }
    DamageArgs hit;
    Unit* s = shooter_.get();
    hit.damage = s ? s->attack : attack_;
    hit.unit = s;
    hit.isEnemy = isEnemy_;
    victim.TakeDamage(hit, nullptr);
}
