#include "battle/projectiles/bullet_unit.h"

#include <cmath>

#include "battle/movers/move_velocity.h"
#include "battle/units/pawn_unit.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"

void BulletUnit::Launch(std::string name, Unit* target, bool shooterIsEnemy, float size,
                        std::function<void(Unit&)> hit) {
    bulletName = std::move(name);
    isEnemy = shooterIsEnemy;
    onHit = std::move(hit);
    engine::Vec3 s = transform().localScale();  // the template's own size, grown by the shooter's
    transform().SetLocalScale({s.x * size, s.y * size, s.z});
    MoveVelocity* mover = GetComponent<MoveVelocity>();
    if (!mover) mover = &gameObject().AddComponent<MoveVelocity>();
    mover->SetMoveSpeed(kSpeed);
    engine::Vec3 aim = target ? target->GetPot() : transform().position() + engine::Vec3{0, isEnemy ? -1.0f : 1.0f, 0};
    engine::Vec3 dir = aim - transform().position();
    mover->SetVelocity(dir);
    transform().SetRotation(std::atan2(dir.y, dir.x) * engine::Mathf::Rad2Deg);
}

void BulletUnit::OnTriggerEnter2D(engine::Collider2D& other) {
    if (done_ || !other.gameObject().CompareTag(UnitNames::UNIT_TAG)) return;
    auto* unit = other.gameObject().GetComponent<PawnUnit>();
    if (!unit || unit->isEnemy == isEnemy || !unit->IsLiving()) return;  // dead and friendly pawns are passed
    done_ = true;
    for (auto* c : gameObject().GetComponents<engine::Collider2D>()) c->SetEnabled(false);
    if (onHit) onHit(*unit);
    engine::Object::Destroy(gameObject());
}

void BulletUnit::Update() {
    if (done_) return;
    engine::Vec3 p = transform().position();
    if (std::fabs(p.x) > kRoomHalfWidth || std::fabs(p.y) > kRoomHalfHeight) {
        done_ = true;
        engine::Object::Destroy(gameObject());
    }
}
