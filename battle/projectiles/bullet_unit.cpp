/*
 * Flies the shots from launch to impact and hands their objects back. Prepare resets a bullet for
 * its next flight; the straight shot then leaves the movement to its MoveVelocity, while the
 * lobbed bomb and the missile set that mover's speed to zero and place themselves in Update. Hits
 * go through TryHit, reached from a trigger contact or from Land, and end in OnBomb. The flying_
 * flag gates this path, so a retired bullet neither moves itself nor hits. The fan only spawns
 * other bullets, and Bomb stands apart with a timed arc and an action that takes no unit.
 */
#include "battle/projectiles/bullet_unit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/hooks/battle_hooks.h"
#include "battle/movers/move_velocity.h"
#include "battle/units/unit.h"
#include "battle/units/unit_field.h"
#include "battle/units/unit_types.h"
#include "core/assets/asset_provider.h"
#include "engine/core/game_object.h"
#include "engine/core/owner_scope.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/time/time.h"

namespace {
constexpr float kArrive = 0.05f;

float AngleOf(engine::Vec3 v) { return std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg; }

engine::Vec3 UnitOrZero(engine::Vec3 v) {
    float m = std::sqrt(v.x * v.x + v.y * v.y);
    return m < 0.00001f ? engine::Vec3{} : engine::Vec3{v.x / m, v.y / m, 0};
}

/// Gives `go` back to its pool through the battlefield; destroys it when there is no battlefield.
void Retire(engine::GameObject& go) {
    if (UnitField* field = UnitField::Current())
        field->ReleaseBullet(go);
    else
        engine::Object::Destroy(go);
}
}  // namespace

// ---------------------------------------------------------------- the straight bullet

void BulletUnit::Awake() {
    // The template's scale is kept once because Prepare multiplies it by the shot's size on each
    // launch. With a base of 0.5 and a size of 2 each launch gives 1; scaling the current value
    // would grow a reused bullet every time.
    baseScale_ = transform().localScale();
    moveVelocity = GetComponent<MoveVelocity>();
    if (!moveVelocity) moveVelocity = &gameObject().AddComponent<MoveVelocity>();
}

// Resets what the previous flight left behind: the hit flag, the action, the disabled colliders
// and the mover's direction. The position must be set before this call, since the direction is
// taken from it to the aim. If the two coincide, the direction is zero and the rotation stays as
// it was.
void BulletUnit::Prepare(engine::Vec3 aim, bool shooterIsEnemy, float size, ShotHit action) {
    bulletArgs = BulletData();
    bulletArgs.bulletName = kRecordName;
    bulletArgs.speed = kSpeed;
    speed = kSpeed;
    isEnemy = shooterIsEnemy;
    callback = std::move(action);
    hasHit = false;
    flying_ = true;
    SetCollidersEnabled(true);
    if (moveVelocity) {
        moveVelocity->Init();
        moveVelocity->SetMoveSpeed(kSpeed);
    }
    target = aim;
    transform().SetLocalScale({baseScale_.x * size, baseScale_.y * size, 1});
    engine::Vec3 dir = UnitOrZero(target - transform().position());
    Face(dir);
    if (moveVelocity) moveVelocity->SetVelocity(dir);
}

void BulletUnit::SetCollidersEnabled(bool on) {
    // The colliders are gathered on the first call and reused for later flights, so one added to
    // the object afterwards is not switched. A collider destroyed meanwhile yields null and is
    // passed over.
    if (!collidersFound_) {
        for (auto* c : gameObject().GetComponents<engine::Collider2D>()) colliders_.emplace_back(c);
        collidersFound_ = true;
    }
    for (auto& ref : colliders_)
        if (auto* c = ref.get()) c->SetEnabled(on);
}

void BulletUnit::Face(engine::Vec3 direction) {
    if (direction.x != 0 || direction.y != 0) transform().SetRotation(AngleOf(direction));
}

void BulletUnit::Launch(std::string_view, Unit* unit, bool shooterIsEnemy, float size, ShotHit action) {
    targetUnit = unit;
    if (!unit) {
        // The overriding launches call this one first and read flying_ to learn that there was no
        // unit and the object has already been retired.
        flying_ = false;
        Retire(gameObject());
        return;
    }
    Prepare(unit->GetPot(), shooterIsEnemy, size, std::move(action));
}

void BulletUnit::TriggerLaunch(std::string_view, engine::Vec3 position, bool shooterIsEnemy, float size,
                               ShotHit action) {
    targetUnit = nullptr;
    Prepare(position, shooterIsEnemy, size, std::move(action));
}

void BulletUnit::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(UnitNames::UNIT_TAG)) return;
    TryHit(Unit::Of(other.gameObject()));
}

bool BulletUnit::TryHit(Unit* unit) {
    // Several contacts may arrive for one shot; hasHit lets only the first living opponent
    // through. It is set before the action runs, so a contact raised from inside the action cannot
    // start a second hit.
    if (hasHit || !flying_ || !callback) return false;
    if (!unit || !unit->IsLiving() || unit->isEnemy == isEnemy) return false;  // dead and friendly units are passed
    SetCollidersEnabled(false);
    hasHit = true;
    // The action may destroy this bullet, so a checked reference decides whether OnBomb can still
    // be called on it.
    engine::Ref<BulletUnit> self = this;
    callback(*unit);
    if (self) OnBomb();
    return true;
}

// Settles a shot that has reached its aim. Of the living opponents under its circles it prefers
// the unit it was fired at, and otherwise takes the first one found.
void BulletUnit::Land() {
    if (!flying_) return;
    // The physics has not seen this place yet (it steps less often than frames come at normal speed): ask it
    // what lies under the bullet's circles here, as its next step would have found.
    static std::vector<engine::Collider2D*> found;  // scratch: emptied again before returning
    Unit* hit = nullptr;
    Unit* aimed = targetUnit.get();
    engine::Vec3 at = transform().position();
    engine::Vec3 scale = transform().lossyScale();
    // The radius grows with the larger of the two axis scales, whatever their sign: a radius of
    // 0.1 at scale (-2, 1) is tested as 0.2.
    float grow = std::max(std::fabs(scale.x), std::fabs(scale.y));
    uint32_t mask = engine::Physics2D::GetLayerCollisionMask(gameObject().layer());
    for (auto& ref : colliders_) {
        auto* circle = dynamic_cast<engine::CircleCollider2D*>(ref.get());
        if (!circle) continue;
        engine::Physics2D::OverlapCircleAll({at.x, at.y}, circle->radius() * grow, found, mask);
        for (engine::Collider2D* c : found) {
            if (!c->gameObject().CompareTag(UnitNames::UNIT_TAG)) continue;
            Unit* unit = Unit::Of(c->gameObject());
            if (!unit || !unit->IsLiving() || unit->isEnemy == isEnemy) continue;
            if (!hit || unit == aimed) hit = unit;
            if (hit == aimed) break;
        }
        // The test for a hit is needed because both pointers can be null: without it, a shot that
        // has lost its unit would stop after its first empty circle.
        if (hit && hit == aimed) break;
    }
    // Emptied before TryHit because the action may destroy units, and the static list would keep
    // pointers to their colliders.
    found.clear();
    if (!TryHit(hit)) OnBomb();  // nothing under it: it explodes without damage
}

void BulletUnit::OnBomb() {
    if (!bulletArgs.vfxbomb.empty()) BattleHooks::PlayVFX(bulletArgs.vfxbomb, transform().position());
    flying_ = false;
    callback = {};
    Retire(gameObject());
}

void BulletUnit::Update() {
    if (!flying_) return;
    // A shot that missed goes on in a straight line: once out of the room it can hit nothing any more.
    engine::Vec3 p = transform().position();
    if (std::fabs(p.x) > kRoomHalfWidth || std::fabs(p.y) > kRoomHalfHeight) {
        flying_ = false;
        callback = {};
        Retire(gameObject());
    }
}

// ---------------------------------------------------------------- the lobbed bomb

void BulletBomb::Launch(std::string_view bulletName, Unit* unit, bool shooterIsEnemy, float size,
                        ShotHit action) {
    BulletUnit::Launch(bulletName, unit, shooterIsEnemy, size, std::move(action));
    if (!flying_) return;
    // The base launch has started the mover; at speed zero it adds nothing to the positions
    // written by Update.
    if (moveVelocity) moveVelocity->SetMoveSpeed(0);
    startPos = transform().position();
    float d = (target - startPos).magnitude();
    // The flight time comes from the straight distance, not the longer curve, and stays fixed even
    // when the target moves: a distance of 6 at speed 3 takes 2 seconds.
    totalTime = d / speed;
    journeyTime = 0;
    controlPoint = (startPos + target) * 0.5f + engine::Vec3{0, std::min(d / 2, 2.0f), 0};
}

engine::Vec3 BulletBomb::CurvePoint(float t) const {
    float u = 1 - t;
    return startPos * (u * u) + controlPoint * (2 * u * t) + target * (t * t);
}

void BulletBomb::Update() {
    if (!flying_) return;
    // While the unit lives, the end of the curve follows it and the control point is rebuilt to
    // match. Once it is dead or gone, the last target stays and the bomb finishes its arc there.
    if (Unit* unit = targetUnit.get(); unit && unit->IsLiving()) {
        target = unit->GetPot();
        float d = (target - startPos).magnitude();
        controlPoint = (startPos + target) * 0.5f + engine::Vec3{0, d / 2, 0};
    }
    journeyTime += engine::Time::deltaTime();
    float t = totalTime > 0 ? journeyTime / totalTime : 1;
    if (t >= 1) {
        transform().SetPosition(target);  // the end of the curve: it lands on whatever is under it
        Land();
        return;
    }
    engine::Vec3 p = CurvePoint(t);
    // Looks at a point slightly ahead on the curve, measured from the previous frame's place
    // because the move comes afterwards. Near the end that point would lie past t = 1, so the last
    // rotation is kept.
    if (t < 0.99f) Face(CurvePoint(t + 0.01f) - transform().position());
    transform().SetPosition(p);
}

// ---------------------------------------------------------------- the missile

void BulletMissile::Launch(std::string_view bulletName, Unit* unit, bool shooterIsEnemy, float size,
                           ShotHit action) {
    BulletUnit::Launch(bulletName, unit, shooterIsEnemy, size, std::move(action));
    if (!flying_) return;
    if (moveVelocity) moveVelocity->SetMoveSpeed(0);
    riseTime = 0;
    isDiving = false;
    // The aim is fixed at launch: the missile dives at this point even if the unit walks away.
    targetPos = target;
    currentSpeed = initialSpeed;
    float a = engine::Random::Range(0.0f, 1.0f) > 0.5f ? 0.4f : 0.0f;
    float b = engine::Random::Range(0.0f, 1.0f) > 0.5f ? 0.6f : 0.0f;
    // When a and b are both 0, x is 0 and the missile rises straight up at 90 degrees. The largest
    // x, 0.6, gives about 40 degrees, so the rise leans to the right or not at all.
    float x = a + (b - a) * engine::Random::Range(0.0f, 1.0f);  // between a and b, whichever is larger
    initDirection = UnitOrZero({x, 0.5f, 0});
    heading_ = AngleOf(initDirection);
    transform().SetRotation(heading_);
}

void BulletMissile::Update() {
    if (!flying_) return;
    if (!targetUnit) {  // its target's object is gone
        OnBomb();
        return;
    }
    float dt = engine::Time::deltaTime();
    riseTime += dt;
    engine::Vec3 p = transform().position();
    // Rises along initDirection with growing speed until riseTimeDuration has passed, then dives;
    // isDiving keeps it from going back to the rise.
    if (riseTime < riseTimeDuration && !isDiving) {
        currentSpeed = initialSpeed + accelerationRate * riseTime;
        transform().SetPosition(p + initDirection * (currentSpeed * dt));
    } else {
        isDiving = true;
        currentSpeed = maxSpeed;
        engine::Vec3 to = UnitOrZero(targetPos - p);
        float wanted = AngleOf(to);
        // The remainder brings the difference into -180 to 180, so the picture turns the shorter
        // way: from -170 to 170 degrees the raw difference of 340 becomes -20.
        float delta = std::remainder(wanted - heading_, 360.0f);
        // Only the picture turns gradually; the move below heads straight for the aim. A frame of
        // 0.02 s closes a fifth of the difference, and the cap at 1 stops long frames from turning
        // past it.
        heading_ += delta * std::min(10 * dt, 1.0f);
        transform().SetRotation(heading_);
        float left = std::hypot(targetPos.x - p.x, targetPos.y - p.y);
        if (left <= maxSpeed * dt) {
            // This frame's move would reach or pass its aim: it stops there rather than fly on across it (and
            // back again the next frame, for as long as the room lasts).
            transform().SetPosition({targetPos.x, targetPos.y, p.z});
            Land();
            return;
        }
        transform().SetPosition(p + to * (maxSpeed * dt));
    }
    engine::Vec3 now = transform().position();
    float dx = now.x - targetPos.x, dy = now.y - targetPos.y;
    if (std::sqrt(dx * dx + dy * dy) <= kArrive) Land();
}

// ---------------------------------------------------------------- the fan

void BulletSan::Launch(std::string_view, Unit* unit, bool shooterIsEnemy, float size,
                       ShotHit action) {
    targetUnit = unit;
    isEnemy = shooterIsEnemy;
    hasHit = false;
    callback = {};  // the fan itself hits nothing
    flying_ = false;
    if (!unit) {
        Retire(gameObject());
        return;
    }
    engine::Vec3 from = transform().position();
    engine::Vec3 to = unit->transform().position() - from;
    float baseAngle = AngleOf(to);
    float distance = std::sqrt(to.x * to.x + to.y * to.y);
    // Gives the aim of shot i: the line to the unit turned by i steps, at the same distance from
    // the muzzle. Index 0 points at the unit's own position.
    auto aimOf = [from, baseAngle, distance](int i) {
        float a = (baseAngle + kStepDegrees * static_cast<float>(i)) * engine::Mathf::Deg2Rad;
        return from + engine::Vec3{std::cos(a), std::sin(a), 0} * distance;
    };
    auto fire = [](UnitField& field, const engine::Template& templ, engine::Vec3 from, engine::Vec3 aim, bool side,
                   float size, const ShotHit& hit) {
        engine::GameObject* shot = field.SpawnBullet(kShotTemplate, templ, from, 0);
        if (!shot) return;
        if (auto* bullet = shot->GetComponent<BulletUnit>())
            bullet->TriggerLaunch(kShotTemplate, aim, side, size, hit);
        else
            field.ReleaseBullet(*shot);
    };
    // Once the shots' template is loaded the fan fires at once, as the routine below would, without a task.
    if (UnitField* field = UnitField::Current())
        if (const engine::Template* templ = field->LoadedBulletTemplate(kShotTemplate)) {
            // The action of a spawned shot could destroy the fan, so it is checked before its
            // object is touched again.
            engine::Ref<BulletSan> self = this;
            for (int i = -kShots / 2; i <= kShots / 2; ++i)
                fire(*field, *templ, from, aimOf(i), shooterIsEnemy, size, action);
            if (self && gameObject().activeInHierarchy()) Retire(gameObject());
            return;
        }
    // The lambda captures nothing: what it needs travels as parameters, which the coroutine keeps
    // after Launch has returned. The fan is passed as a Ref because it may be destroyed during a
    // wait.
    auto routine = [](engine::Ref<BulletSan> self, auto aimOf, auto fire, engine::Vec3 from, bool side, float size,
                      ShotHit hit) -> engine::Task<> {
        for (int i = -kShots / 2; i <= kShots / 2; ++i) {
            UnitField* field = UnitField::Current();
            if (!field) co_return;
            std::shared_ptr<const engine::Template> templ = co_await field->BulletTemplate(kShotTemplate);
            // The battlefield is looked up again because it may have ended or been replaced during
            // the wait.
            field = UnitField::Current();
            if (!templ || !field) co_return;
            fire(*field, *templ, from, aimOf(i), side, size, hit);
        }
        // Its shots are out: the fan's object goes back to its pool rather than stand in the room.
        if (BulletSan* fan = self.get(); fan && fan->gameObject().activeInHierarchy()) Retire(fan->gameObject());
    };
    engine::TaskOwnerScope scope(UnitField::TaskOwner());  // its waits end with the battlefield
    routine(this, aimOf, fire, from, shooterIsEnemy, size, std::move(action)).Forget();
}

// ---------------------------------------------------------------- the stand-alone bomb

void Bomb::Init(std::string, engine::Vec3 aim, bool enemy, std::function<void()> action) {
    bulletArgs = BulletData();
    bulletArgs.bulletName = BulletUnit::kRecordName;
    bulletArgs.speed = 2;
    target = aim;
    isEnemy = enemy;
    callback = std::move(action);
    startPos = transform().position();
    currentTime = 0;
    started_ = true;
}

void Bomb::Update() {
    if (!started_) return;
    currentTime += engine::Time::deltaTime();
    // Progress runs over duration, whatever the distance; a duration of zero or less lands in the
    // first update.
    float u = duration > 0 ? currentTime / duration : 1;
    float k = std::clamp(u, 0.0f, 1.0f);
    engine::Vec3 p = startPos + (target - startPos) * k;
    p.z = startPos.z;
    // A half sine wave is added on top of the straight path: at u = 0.5 the bomb is the full
    // height above the midpoint, at u = 1 it is back on the line.
    p.y += std::sin(std::numbers::pi_v<float> * u) * height;
    transform().SetPosition(p);
    if (u >= 1 || (std::fabs(p.x - target.x) <= kArrive && std::fabs(p.y - target.y) <= kArrive)) Explode();
}

void Bomb::Explode() {
    started_ = false;
    // The action is moved out before it runs, so the member no longer holds it during the call. It
    // runs before OnBomb, while the object is not yet marked for destruction.
    if (auto done = std::move(callback)) done();
    OnBomb();
}

void Bomb::OnBomb() {
    if (!bulletArgs.vfxbomb.empty()) BattleHooks::PlayVFX(bulletArgs.vfxbomb, transform().position());
    engine::Object::Destroy(gameObject());
}
