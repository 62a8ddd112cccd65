/*
 * Runs the behaviour units share, dispatching enter operations and per-frame work by state to
 * virtual methods that subclasses override. A hit lowers hp, then flashes and shows its effects,
 * and at zero or below starts death; OnDieEnd later retires the health bar. A table from game
 * object to unit, filled in Awake and emptied on destruction, backs the lookup in Of. Init
 * supplies the row, mover and flash, which are null before it.
 */
#include "battle/units/unit.h"

#include <unordered_map>

#include "battle/context/battle_context.h"
#include "battle/context/battle_run.h"
#include "battle/hooks/battle_hooks.h"
#include "battle/movers/unit_move_velocity.h"
#include "battle/units/unit_hp_bar.h"
#include "battle/units/unit_hud.h"
#include "battle/units/white_flash_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/frame_loop.h"
#include "engine/tween/tween.h"

namespace {
// Units by their object, from Awake to OnDestroy. Never freed: a unit may be destroyed after static
// destruction has begun.
std::unordered_map<const engine::GameObject*, Unit*>& Units() {
    static auto* units = new std::unordered_map<const engine::GameObject*, Unit*>();
    return *units;
}
// Empties the table on a frame-loop reset, so a later object at a reused address cannot match a
// stale entry.
[[maybe_unused]] const bool kUnitsResetHooked = [] {
    engine::FrameLoop::AddResetHook([] { Units().clear(); });
    return true;
}();
}  // namespace

Unit* Unit::Of(const engine::GameObject& go) {
    if (auto it = Units().find(&go); it != Units().end()) return it->second;
    // Covers a unit that has no entry, such as one whose Awake has not run yet.
    return go.GetComponent<Unit>();
}

void Unit::Awake() { Units().emplace(&gameObject(), this); }

void Unit::Forget() {
    auto& units = Units();
    // Runs from both OnDestroy and the destructor, so a missing entry is normal. The comparison
    // with this keeps a unit from erasing an entry that belongs to another.
    if (auto it = units.find(&gameObject()); it != units.end() && it->second == this) units.erase(it);
}

Unit::~Unit() { Forget(); }

void Unit::Init(std::shared_ptr<const UnitArgs> unitType, bool enemy) {
    unitArg = std::move(unitType);
    if (!unitArg) engine::Log::Error("unit '{}' has no unit row", gameObject().name());
    isEnemy = enemy;
    moveVelocity = &gameObject().AddComponent<UnitMoveVelocity>();
    if (!enemy) {
        engine::Vec3 s = transform().localScale();
        transform().SetLocalScale({-s.x, s.y, s.z});
    }
    flash = GetComponent<WhiteFlashController>();
    if (!flash) flash = &gameObject().AddComponent<WhiteFlashController>();
    flash->Init();
}

void Unit::SetSpeed(float speed) {
    if (moveVelocity) moveVelocity->moveSpeed = speed;
}

void Unit::DieEnter() {
    if (!unitArg) return;
    BattleHooks::PlayVFX(unitArg->vfx_die, transform().position());
    BattleHooks::PlaySFX(unitArg->sfx_die);
}

void Unit::WinEnter() { SetSpeed(0); }

void Unit::RefeachHp() {
    // Relies on TakeDamage having lowered hp already: a first hit that kills makes no bar.
    if (hudHp || hp <= 0) return;
    if (UnitHud* hud = UnitHud::Installed()) hudHp = hud->OnHudHp(this);
}

void Unit::DamageVFX(DamageArgs& attackData, engine::Transform* hitPoint) {
    RefeachHp();
    // From here the flag holds the victim's side, not the shooter's; TakeDamage passes its own
    // copy, so the caller's hit is unchanged.
    attackData.isEnemy = isEnemy;
    if (UnitHud* hud = UnitHud::Installed()) hud->OnHudTextDamage(GetPot(), attackData, isEnemy);
    if (!unitArg) return;
    engine::Transform* at = hitPoint ? hitPoint : transform().Find(UnitNames::HIT_POINT);
    BattleHooks::PlayVFX(unitArg->vfx_beHit, at ? at->position() : transform().position());
    BattleHooks::PlaySFX(unitArg->sfx_beHit);
}

void Unit::OnDieEnd() {
    if (UnitHpBar* bar = hudHp.get()) bar->OnDie();
    hudHp.reset();
    if (unitArg) BattleHooks::PlayVFX(unitArg->vfx_blood, transform().position());
}

void Unit::TakeDamage(DamageArgs attack, engine::Transform* hitPoint) {
    if (BattleContext::isInfinitePower) attack.damage += 1e9f;
    hp -= attack.damage;
    // A long fight without deaths (a boss) still moves on while blows land.
    if (attack.damage > 0)
        if (BattleRun* run = BattleRun::Current()) run->NoteProgress();
    if (flash) flash->Flash();
    DamageVFX(attack, hitPoint);
    // With hp 30, a hit of 50 leaves -20 and starts death. Later hits still lower hp and flash,
    // but the state check stops a second DieEnter; setting the state first covers hits landing
    // during DieEnter too.
    if (hp <= 0 && state != UnitState::Die) {
        state = UnitState::Die;
        DieEnter();
    }
}

void Unit::ChangeState(UnitState s) {
    if (s == state) return;
    // Stored before the enter operation, which can therefore change state again itself.
    state = s;
    EnterCurrentState();
}

void Unit::EnterCurrentState() {
    switch (state) {
        case UnitState::Birth: BirthEnter(); break;
        case UnitState::Battle: BattleEnter(); break;
        case UnitState::Die: DieEnter(); break;
        case UnitState::Win: WinEnter(); break;
        case UnitState::Leave: LeaveEnter(); break;
        case UnitState::None: break;
    }
}

engine::Vec3 Unit::GetPot() const {
    if (engine::Transform* hit = transform().Find(UnitNames::HIT_POINT)) return hit->position();
    return transform().position();
}

void Unit::Update() {
    if (BattleContext::isEnd) return;
    switch (state) {
        case UnitState::Birth: BirthUpdata(); break;
        case UnitState::Battle: BattleUpdata(); break;
        case UnitState::Die: DieUpdata(); break;
        case UnitState::Win: WinUpdata(); break;
        case UnitState::Leave: LeaveUpdata(); break;
        case UnitState::None: break;
    }
}

void Unit::OnDestroy() {
    Forget();
    engine::Tween::KillAll(&transform());
}
