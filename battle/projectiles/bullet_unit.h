// A straight bullet: flies from where it is made toward its target's aim point and hands the first living
// opposing unit it touches to its hit callback, then is gone. One that leaves the room is removed.
//   bullet.Launch(name, target, shooterIsEnemy, 1.0f, [](Unit& hit) { ... });
// (The lobbed bombs, missiles and fans come with the projectiles' own build; every ranged pawn shoots this
// kind until then.)
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/contact_listener.h"

class Unit;

class BulletUnit : public engine::Component, public engine::ITriggerListener {
public:
    static constexpr float kSpeed = 6;
    /// Beyond these the bullet has left the room.
    static constexpr float kRoomHalfWidth = 4.5f, kRoomHalfHeight = 8.5f;

    std::string bulletName;
    bool isEnemy = false;
    std::function<void(Unit&)> onHit;

    void Launch(std::string name, Unit* target, bool shooterIsEnemy, float size, std::function<void(Unit&)> hit);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    bool WantsTriggerStay() const override { return false; }

protected:
    void Update() override;

private:
    bool done_ = false;
};
