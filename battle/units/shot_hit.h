// What a shot does to the unit it hits. A pawn's shot carries its damage as plain data (the shooter, weakly,
// and its attack when it fired), so firing one allocates nothing; any other shot carries an action.
//   ShotHit hit = ShotHit::Damage(*this, attack, isEnemy);   // a pawn's bullet
//   ShotHit any = [](Unit& u) { u.TakeDamage(...); };         // anything else
//   if (hit) hit(victim);
#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "engine/core/object.h"

class Unit;

class ShotHit {
public:
    ShotHit() = default;
    template <class F>
        requires(std::invocable<F&, Unit&> && !std::same_as<std::decay_t<F>, ShotHit>)
    ShotHit(F action) : action_(std::move(action)) {}  // NOLINT: converts like the action it holds

    /// The shooter's damage: its attack at the hit while it lives, else `attack` (what it had when it fired).
    static ShotHit Damage(Unit& shooter, float attack, bool isEnemy);

    void operator()(Unit& victim) const;
    explicit operator bool() const { return damage_ || static_cast<bool>(action_); }

private:
    std::function<void(Unit&)> action_;
    engine::Ref<Unit> shooter_;
    float attack_ = 0;
    bool isEnemy_ = false;
    bool damage_ = false;
};
