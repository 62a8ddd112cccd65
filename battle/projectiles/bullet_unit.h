// The bullets of ranged pawns. A bullet deals no damage itself: when it touches a living unit of the other
// side it hands that unit to the callback it was launched with (which applies the shooter's damage) and
// explodes. The kind is the template's component: BulletUnit flies straight at a fixed aim point,
// BulletBomb lobs along a curve, BulletMissile rises and then dives, BulletSan fires a fan of five straight
// shots. Bomb is a stand-alone lobbed bomb that nothing launches.
//   engine::GameObject* go = field.SpawnBullet(name, *templ, shootPoint, rotation);   // from its pool
//   go->GetComponent<BulletUnit>()->Launch(name, target, shooterIsEnemy, 1.0f, [](Unit& hit) { ... });
// A pawn launches it as a UnitShot (battle/units/unit_shot.h).
// Bullets come from the battlefield's pools: exploding gives one back, and a launch starts it afresh (its
// template's size times the shooter's, its collider on, no hit yet). A straight shot that misses is given
// back once it has left the room, so missed shots do not pile up in long fights.
// A bomb or missile moves every frame but the physics finds its contacts only once a step: where it ends its
// flight it looks for an opponent under it there and then, so one that reaches its target lands on it at any
// step and game speed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/units/unit_shot.h"
#include "core/data/bullet_data.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/contact_listener.h"

class Unit;
class MoveVelocity;

class BulletUnit : public UnitShot, public engine::ITriggerListener {
public:
    /// The record every bullet makes for itself, and its speed.
    static constexpr const char* kRecordName = "bullet_default";
    static constexpr float kSpeed = 6;
    /// Beyond these a straight shot has left the room.
    static constexpr float kRoomHalfWidth = 4.5f, kRoomHalfHeight = 8.5f;

    /// The aim point.
    engine::Vec3 target{};
    engine::Ref<Unit> targetUnit;
    /// The shooter's side.
    bool isEnemy = false;
    float speed = 0;
    ShotHit callback;
    MoveVelocity* moveVelocity = nullptr;
    BulletData bulletArgs;
    bool hasHit = false;

    /// Launches at `targetUnit`'s hit point (given back at once without a target).
    void Launch(std::string_view bulletName, Unit* targetUnit, bool isEnemy, float size,
                ShotHit action) override;
    /// The same toward a fixed point, with no target unit.
    virtual void TriggerLaunch(std::string_view bulletName, engine::Vec3 position, bool isEnemy, float size,
                               ShotHit action);
    /// The explosion: the record's effect when it has one, and the bullet is gone (back to its pool).
    void OnBomb();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    bool WantsTriggerStay() const override { return false; }
    /// The end of a flight at the bullet's place: it hits a living opponent it overlaps there (its target
    /// unit before any other), then explodes.
    void Land();

protected:
    void Awake() override;
    void Update() override;
    /// Steps 1, 4 and 5 of every launch: a fresh record, the side and callback, the size, the heading.
    void Prepare(engine::Vec3 aim, bool isEnemy, float size, ShotHit action);
    /// Switches the bullet's colliders (found once: a pooled bullet keeps its components).
    void SetCollidersEnabled(bool on);
    /// Turns about z to face `direction`.
    void Face(engine::Vec3 direction);
    /// The hit, when `unit` is a living unit of the other side and nothing was hit yet.
    bool TryHit(Unit* unit);
    bool flying_ = false;

private:
    engine::Vec3 baseScale_{1, 1, 1};
    std::vector<engine::Ref<engine::Collider2D>> colliders_;
    bool collidersFound_ = false;
};

/// A lobbed bomb: a quadratic curve from where it starts to its target's hit point (followed while the
/// target lives), over distance / 6 seconds.
class BulletBomb : public BulletUnit {
public:
    engine::Vec3 startPos{}, controlPoint{};
    float journeyTime = 0, totalTime = 0;

    void Launch(std::string_view bulletName, Unit* targetUnit, bool isEnemy, float size,
                ShotHit action) override;
    /// The point of the curve at t (0 to 1).
    engine::Vec3 CurvePoint(float t) const;

protected:
    void Update() override;
};

/// A missile: rises for 0.3 s, speeding up, then dives toward the point it was launched at.
class BulletMissile : public BulletUnit {
public:
    engine::Vec3 targetPos{}, initDirection{};
    float currentSpeed = 0, riseTime = 0;
    bool isDiving = false;
    float initialSpeed = 3, accelerationRate = 8, maxSpeed = 10, riseTimeDuration = 0.3f;

    void Launch(std::string_view bulletName, Unit* targetUnit, bool isEnemy, float size,
                ShotHit action) override;

protected:
    void Update() override;

private:
    float heading_ = 0;  // degrees
};

/// A fan: five straight shots at -20, -10, 0, 10 and 20 degrees around the line to the target, each toward a
/// point as far away as the target. The fan itself neither moves nor hits.
class BulletSan : public BulletUnit {
public:
    /// The template of the fan's shots.
    static constexpr const char* kShotTemplate = "bullet_fan_shot";
    static constexpr int kShots = 5;
    static constexpr float kStepDegrees = 10;

    void Launch(std::string_view bulletName, Unit* targetUnit, bool isEnemy, float size,
                ShotHit action) override;
};

/// A stand-alone lobbed bomb: an arc of 0.5 s and 0.5 high to a point, then its callback and the explosion.
class Bomb : public engine::Component {
public:
    engine::Vec3 target{};
    bool isEnemy = false;
    BulletData bulletArgs;
    engine::Vec3 startPos{};
    float height = 0.5f, duration = 0.5f, currentTime = 0;
    std::function<void()> callback;

    void Init(std::string bulletName, engine::Vec3 target, bool isEnemy, std::function<void()> callback);
    /// The callback, then the explosion, at once.
    void Explode();
    /// The record's effect when it has one, and the bomb is destroyed.
    void OnBomb();

protected:
    void Update() override;

private:
    bool started_ = false;
};
