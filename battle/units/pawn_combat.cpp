// How a pawn fights while its state is Battle: the sub-state machine over Idle, MoveTo and Attack, target
// scoring, the wandering path, attacks on the animation's events, group hits, knock-back and skills.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/hooks/battle_hooks.h"
#include "battle/movers/unit_move_velocity.h"
#include "battle/units/pawn_unit.h"
#include "battle/units/unit_animation.h"
#include "battle/units/unit_field.h"
#include "battle/units/unit_shot.h"
#include "core/assets/asset_provider.h"
#include "core/rules/battle_formula.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/animator.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace {
constexpr float kSearchRadius = 10;
constexpr int kCandidates = 5;
constexpr float kOwnHalfRadius = 3;
// A pawn starts attacking below its range but gives up only beyond range plus this margin. With a
// range of 1 it enters under 1 and leaves above 1.04, so small shifts at the edge don't flip the
// state each frame.
constexpr float kAttackHysteresis = 0.04f;
constexpr float kMeleeReach = 0.5f;
constexpr float kRepositionPeriod = 0.5f;
constexpr float kGroupRepel = 0.3f;
constexpr float kBlastRepel = 0.5f;
constexpr float kBlastDelay = 1;
constexpr float kRepelSeconds = 0.1f;
constexpr float kMinDirection = 0.00001f;
// The normal deviates take a logarithm of a uniform draw that may be exactly 0.
constexpr float kSmallestDraw = 1e-7f;

float Draw(float lo, float hi) { return engine::Random::Range(lo, hi); }

// Box-Muller transform: two uniform draws become one normal deviate with mean 0 and deviation 1.
// The floor on the first draw also limits the result to about 5.7 either way.
float Gaussian() {
    float u1 = std::max(Draw(0, 1), kSmallestDraw);
    float u2 = Draw(0, 1);
    return std::sqrt(-2 * std::log(u1)) * std::sin(2 * std::numbers::pi_v<float> * u2);
}

engine::Vec3 Flat(engine::Vec3 v) { return {v.x, v.y, 0}; }

/// The opponents near a point, copied: hits may kill and change the battlefield's lists.
std::vector<engine::Ref<Unit>>& Scratch() {
    // One buffer per thread is reused to spare an allocation per group hit. The user clears it
    // before filling, since leftovers would be struck as victims, and again afterwards so it holds
    // no references between hits.
    static thread_local std::vector<engine::Ref<Unit>> scratch;
    return scratch;
}
}  // namespace

// ---------------------------------------------------------------- effective stats

float PawnUnit::MoveSpeed() const {
    if (!unitArg) return 0;
    return BattleFormula::GetPawnMoveSpeed(unitArg->baseMoveSpeed, static_cast<float>(pawnUnitBuff.unitSpeed),
                                           static_cast<float>(RelicValue(PropertyStats::Speed)));
}

float PawnUnit::AttackInterval() const {
    if (!unitArg) return 0;
    return BattleFormula::GetPawnAttackSpeed(unitArg->attackSpeed, static_cast<float>(pawnUnitBuff.unitAttackSpeed),
                                             static_cast<float>(RelicValue(PropertyStats::AtkSpeed)));
}

float PawnUnit::AttackRange() const {
    if (!unitArg) return 0;
    return BattleFormula::GetPawnAttackRange(unitArg->range, static_cast<float>(pawnUnitBuff.unitRange),
                                             static_cast<float>(RelicValue(PropertyStats::AtkRange)));
}

// Gap between the edges of the two units, not their centres: each size counts as a diameter.
// Centres 2 apart with sizes 1 and 1 give 1; overlapping units give 0. A null target also gives 0,
// which reads as touching, so callers check the target first.
float PawnUnit::GetDistanceToTarget(const Unit* target) const {
    if (!target) return 0;
    engine::Vec3 a = transform().position(), b = target->transform().position();
    float dx = a.x - b.x, dy = a.y - b.y;
    float d = std::sqrt(dx * dx + dy * dy) - GetSize() / 2 - target->GetSize() / 2;
    return d < 0 ? 0 : d;
}

// ---------------------------------------------------------------- the sub-state machine

void PawnUnit::BattleEnter() {
    // A pawn already in Idle skips IdleEnter; its first IdleUpdata makes the same search.
    if (battleState != UnitBattleState::Idle) {
        battleState = UnitBattleState::Idle;
        IdleEnter();
    }
    // LeaveEnter switches turning off, so a pawn coming back to the fight needs it on again.
    if (moveVelocity) moveVelocity->SetTurningEnabled(true);
}

void PawnUnit::BattleUpdata() {
    switch (battleState) {
        case UnitBattleState::Idle: IdleUpdata(); break;
        case UnitBattleState::MoveTo: MoveToUpdata(); break;
        case UnitBattleState::Attack: AttackUpdata(); break;
        case UnitBattleState::Retreat:
        case UnitBattleState::Flee: break;
    }
}

// The new state is stored before its enter method runs, because that method may change state
// again: IdleEnter goes straight on to MoveTo when it has a target. After asking for Idle the pawn
// may thus already be moving, so callers do nothing more once this returns.
void PawnUnit::ChangeBattleState(UnitBattleState s) {
    if (battleState == s) return;
    battleState = s;
    switch (s) {
        case UnitBattleState::Idle: IdleEnter(); break;
        case UnitBattleState::MoveTo: MoveToEnter(); break;
        case UnitBattleState::Attack: AttackEnter(); break;
        case UnitBattleState::Retreat:
        case UnitBattleState::Flee: break;
    }
}

void PawnUnit::IdleEnter() {
    FindRough();
    // FindRough leaves targetUnit alone when it finds nobody, so this may be the former target.
    // MoveToUpdata sorts that out at its next search, where it takes the new result even when it
    // is null.
    if (targetUnit) {
        ChangeBattleState(UnitBattleState::MoveTo);
        return;
    }
    SetSpeed(0);
    if (unitAnimation) unitAnimation->OnPlayerIdle();
}

void PawnUnit::IdleUpdata() {
    FindRough();
    if (targetUnit) ChangeBattleState(UnitBattleState::MoveTo);
}

void PawnUnit::MoveToEnter() {
    if (unitAnimation) unitAnimation->OnPlayerRun();
    SetSpeed(MoveSpeed());
    // SetSpeed gives the pace and SetVelocity the heading: MoveToTarget returns a unit vector, or
    // zero when there is no direction.
    if (Unit* t = targetUnit.get(); t && moveVelocity)
        moveVelocity->SetVelocity(MoveToTarget(t->transform().position() - transform().position()));
}

void PawnUnit::MoveToUpdata() {
    findTargetTimer += engine::Time::deltaTime();
    // Drawn anew each frame. At a speed of 2 the period shifts by up to 0.1 s either way, at a
    // speed of 1 by up to 0.2 s, which spreads out the searches of pawns that started together.
    float jitter = Draw(-0.1f, 0.1f);
    float speed = MoveSpeed();
    // A pawn that cannot move (a speed of 0) re-decides at the base period instead of dividing by zero.
    float period = FIND_TARGET_INTERVAL + (speed > 0 ? 2 * jitter / speed : 0);
    if (findTargetTimer >= period) {
        targetUnit = FindOptimalTarget();
        if (!IsLivingUnit(targetUnit)) {
            ChangeBattleState(UnitBattleState::Idle);
            return;
        }
        if (moveVelocity)
            moveVelocity->SetVelocity(MoveToTarget(targetUnit->transform().position() - transform().position()));
        // AttackUpdata counts its repositioning on this same timer, so time gathered in one state
        // carries over into the other.
        findTargetTimer = 0;
    }
    if (Unit* t = targetUnit.get()) {
        FaceTo();
        if (GetDistanceToTarget(t) < AttackRange()) ChangeBattleState(UnitBattleState::Attack);
    }
}

// cutTime is left as it was: it runs down only in AttackUpdata, so stepping out of range and back
// neither restarts the wait nor earns an early blow.
void PawnUnit::AttackEnter() {
    SetSpeed(0);
    if (unitAnimation) unitAnimation->OnPlayerIdle();
    // FindTarget looks at this slot first, so the pawn stays with the unit it is attacking while
    // that unit lives.
    if (targetUnit) targetDict.attack = targetUnit;
}

void PawnUnit::AttackUpdata() {
    // The countdown comes before the target checks, so a swing can start after the target has
    // gone. OnAttack drops the blow when there is no target left.
    cutTime -= engine::Time::deltaTime();
    if (cutTime <= 0) {
        SetSpeed(0);
        if (unitAnimation) unitAnimation->OnPlayerIdle();
        isAttackAnmin = true;
        if (unitAnimation) unitAnimation->OnPlayerAttack();
        // The random tenth of a second keeps pawns that began together from striking in step.
        cutTime = AttackInterval() + Draw(-0.1f, 0.1f);
        // The swing plays over the coming interval; a row without an interval swings at normal speed.
        float rowInterval = unitArg ? unitArg->attackSpeed : 0;
        if (unitAnimation && unitAnimation->animator)
            unitAnimation->animator->SetSpeed(rowInterval > 0 ? cutTime / rowInterval : 1);
        return;
    }
    // While the swing plays the pawn neither retargets nor moves; AttackEnd clears the flag on the
    // animation's end event.
    if (isAttackAnmin) return;
    if (!IsLivingUnit(targetUnit)) {
        FindTarget();
        if (!IsLivingUnit(targetUnit) || targetUnit.get() == this) ChangeBattleState(UnitBattleState::Idle);
        return;
    }
    FaceTo();
    Unit* target = targetUnit.get();
    float d = GetDistanceToTarget(target), r = AttackRange();
    if (d - r > kAttackHysteresis) {
        ChangeBattleState(UnitBattleState::Idle);
        return;
    }
    findTargetTimer += engine::Time::deltaTime();
    // Only ranged units go further, and at most about twice a second; melee units stand still
    // between swings.
    if (findTargetTimer < kRepositionPeriod || !unitArg || !unitArg->isRange) return;
    findTargetTimer = 0;
    if (Draw(0, 1) < 0.5f) {
        SetSpeed(MoveSpeed());
        if (!moveVelocity) return;
        engine::Vec3 here = transform().position(), there = target->transform().position();
        // Closer than half its range the shooter backs away, otherwise it drifts toward the target
        // at a slant. With a range of 4 it retreats at a distance of 1.5 and closes in at 3. The
        // other half of the draws makes it stand.
        if (d < r / 2)
            moveVelocity->SetVelocity(MoveToTarget(here - there));
        else
            moveVelocity->SetVelocity(GetNewDirection(there - here));
    } else {
        SetSpeed(0);
    }
}

void PawnUnit::AttackEnd() {
    isAttackAnmin = false;
    if (!targetUnit) ChangeBattleState(UnitBattleState::Idle);
}

// ---------------------------------------------------------------- targets

float PawnUnit::TargetScore(float d, float hp, float maxHp, float attackValue, PawnType type, float u) {
    // Class bonus: archers and mages are preferred a little, the other classes get none.
    float k = type == PawnType::Archers ? 0.4f : type == PawnType::Mages ? 0.3f : 0;
    // Nearness weighs most and counts for nothing from 5 units on. An archer at 2.5 with 5 of 10
    // hit points, an attack of 5 and a draw of 1 scores 0.3 + 0.05 + 0.05 + 0.04 + 0.1 = 0.54.
    return 0.6f * (1 - std::min(d / 5, 1.0f)) + 0.1f * (1 - engine::Mathf::Clamp01(hp / maxHp)) +
           0.1f * engine::Mathf::Clamp01(attackValue / 10) + 0.1f * k + 0.1f * u;
}

float PawnUnit::BlastRadius(int stage, int unitSize) {
    // Stage 1 without a size buff gives 1.3. Stage 3 with a size buff of 20 gives (1 + 0.2 + 0.6)
    // * 1.3 = 2.34.
    return (1 + static_cast<float>(unitSize) / 100 + static_cast<float>(stage - 1) * 0.3f) * 1.3f;
}

// Scores at most kCandidates opponents and returns the best, or null without a battlefield or an
// opponent in reach. The random draw moves a score by up to 0.04, so two calls in the same
// situation may choose differently.
Unit* PawnUnit::FindOptimalTarget() {
    UnitField* field = UnitField::Current();
    if (!field) return nullptr;
    Unit* candidates[kCandidates];
    engine::Vec3 here = transform().position();
    int n = field->FindNearestOpponents(here, kSearchRadius, isEnemy, candidates, kCandidates);
    Unit* best = nullptr;
    float bestScore = 0;
    for (int i = 0; i < n; ++i) {
        Unit* c = candidates[i];
        float d = (c->transform().position() - here).magnitude();
        float u = Draw(0.8f, 1.2f);
        float score = TargetScore(d, c->hp, c->maxHp, c->attack, c->unitArg ? c->unitArg->pawnType : PawnType::Shields, u);
        if (std::isnan(score)) continue;  // not comparable (a candidate without hit points)
        if (!best || score > bestScore) {
            best = c;
            bestScore = score;
        }
    }
    // Reached when no score was comparable: an opponent in reach is still better than none, so the
    // first one is taken.
    if (!best && n > 0) best = candidates[0];
    return best;
}

// Searches by score and, on success, overwrites both the nearest slot and targetUnit. On failure
// the slot is emptied but targetUnit stays.
void PawnUnit::FindRough() {
    targetDict.nearest = nullptr;
    if (Unit* t = FindOptimalTarget()) {
        targetDict.nearest = t;
        targetUnit = t;
    }
}

void PawnUnit::FindTarget() {
    targetDict.nearest = nullptr;
    engine::Vec3 here = transform().position();
    // Enemies hold the half with positive y, own pawns the one with negative y. In its own half a
    // pawn looks just 3 units around, elsewhere 10; the middle line itself counts as elsewhere.
    bool ownHalf = isEnemy ? here.y > 0 : here.y < 0;
    if (UnitField* field = UnitField::Current())
        targetDict.nearest = field->FindNearestPawn(here, ownHalf ? kOwnHalfRadius : kSearchRadius, isEnemy);
    Unit* old = targetUnit.get();
    Unit* chosen = nullptr;
    // The order is the priority: the unit under attack, then the nearest, then whoever struck
    // last. A slot whose unit is dead or gone is passed over.
    for (engine::Ref<Unit>* slot : {&targetDict.attack, &targetDict.nearest, &targetDict.revenge})
        if (IsLivingUnit(*slot)) {
            chosen = slot->get();
            break;
        }
    if (!chosen) {
        if (old) old->EliminateHatred();
        targetUnit = nullptr;
        // With nobody to fight the pawn heads straight for the opposite side: enemies toward lower
        // y, own pawns toward higher y.
        if (moveVelocity) moveVelocity->SetVelocity({0, isEnemy ? -1.0f : 1.0f, 0});
        return;
    }
    targetUnit = chosen;
    chosen->BeHated();
}

void PawnUnit::FaceTo() {
    Unit* t = targetUnit.get();
    if (!t) return;
    engine::Vec3 to = t->transform().position() - transform().position();
    float m = std::sqrt(to.x * to.x + to.y * to.y);
    float x = std::fabs(transform().localScale().x);
    // A negative x scale means the target lies to the right. Just the sign changes, so the pawn's
    // size survives the turn; a target straight above or below gives the positive sign.
    ApplyFacing((m > 0 && to.x / m > 0) ? -x : x);
}

// Returns a wandering heading: baseDir is turned by a random angle, mixed with the straight line
// and normalised. directionalBias, from 0 to 1, remembers how far the pawn has strayed; a higher
// value narrows the turn and favours the straight line. Each call moves the bias, so calling this
// without using the result still changes later paths.
engine::Vec3 PawnUnit::MoveToTarget(engine::Vec3 baseDir) {
    if (!targetUnit) return {};
    baseDir = Flat(baseDir);
    float a0 = std::atan2(baseDir.y, baseDir.x) * engine::Mathf::Rad2Deg;
    float b = directionalBias;
    // A bias of 0 allows up to 135 degrees either way, a bias of 1 up to 30.
    float spread = 135 - 105 * b;
    float r = Draw(-spread, spread);
    // The normal factor is mostly small, so wide turns are rare: a draw of 90 degrees with a
    // factor of 0.3 turns by 27.
    float t = std::clamp(Gaussian() * (0.3f - 0.2f * b), -1.0f, 1.0f);
    float a = (a0 + r * t) * engine::Mathf::Deg2Rad;
    engine::Vec3 turned{std::cos(a), std::sin(a), 0};
    float w = std::clamp(std::fabs(Gaussian()) * (1 - 0.8f * b), 0.0f, 1.0f);
    // baseDir keeps its full length, so a distant target pulls harder. For a base of (4, 0), a
    // turned direction of (0, 1) and a weight of 0.5 the mix is (2, 0.5), about 14 degrees off the
    // line.
    engine::Vec3 mixed = turned * w + baseDir * (1 - w);
    float m = mixed.magnitude();
    engine::Vec3 result = m <= kMinDirection ? engine::Vec3{} : mixed / m;
    // The length of baseDir counts here too: at distance 4 a heading 60 degrees off gives 2 and
    // lowers the bias, while at distance 0.5 even a straight heading gives 0.5 and raises it.
    float dot = result.x * baseDir.x + result.y * baseDir.y;
    directionalBias = std::clamp(dot < 0.7f ? directionalBias + 0.1f : directionalBias - 0.05f, 0.0f, 1.0f);
    return result;
}

engine::Vec3 PawnUnit::GetNewDirection(engine::Vec3 baseDir) {
    baseDir = Flat(baseDir);
    if (baseDir.magnitude() < kMinDirection) return {};
    // The sine maps the draw to at most 60 degrees either way and favours the edges: 0.5 keeps the
    // line, 0.75 already turns by about 42 degrees.
    float u = Draw(0, 1);
    float a = std::atan2(baseDir.y, baseDir.x) * engine::Mathf::Rad2Deg +
              60 * std::sin((u - 0.5f) * std::numbers::pi_v<float>);
    a *= engine::Mathf::Deg2Rad;
    return {std::cos(a), std::sin(a), 0};
}

// ---------------------------------------------------------------- the hit

void PawnUnit::OnAttack() {
    Unit* target = targetUnit.get();
    if (!target) return;
    if (unitArg) {
        BattleHooks::PlayVFX(unitArg->vfx_fire, shootPoint ? shootPoint->position() : transform().position());
        BattleHooks::PlaySFX(unitArg->sfx_fire);
    }
    if (unitArg && unitArg->isRange) {
        UnitField* field = UnitField::Current();
        if (const engine::Template* templ = field ? field->LoadedBulletTemplate(bulletName) : nullptr) {
            Shoot(target, bulletName, *templ);  // what the task below does once the template is in, without a task
            return;
        }
        engine::TaskOwnerScope scope(this);  // the load ends with the pawn
        RangedAttack(targetUnit).Forget();
        return;
    }
    MeleeAttack(*target);
}

void PawnUnit::MeleeAttack(Unit& target) {
    // The target may have moved since the swing began, so the reach is a little longer than the
    // range: with a range of 1 a gap of 1.4 is still hit and one of 1.5 is not.
    if (GetDistanceToTarget(&target) - AttackRange() >= kMeleeReach) return;  // the swing misses
    DamageArgs hit;
    hit.damage = attack;
    hit.unit = this;
    hit.isEnemy = isEnemy;
    UnitField* field = UnitField::Current();
    if (unitArg && unitArg->isGroup && field) {
        hit.isBeRepel = true;
        hit.repelDistance = kGroupRepel;
        // The area is centred on the target and grows with the attacker: a groupRange of 1 at
        // stage 2 without size buffs reaches 1.3.
        float radius = unitArg->groupRange * GetSize() / baseSize;
        auto& victims = Scratch();
        victims.clear();
        for (Unit* u : field->FindPawnsInRange(target.transform().position(), radius, !isEnemy)) victims.push_back(u);
        for (auto& v : victims)
            if (Unit* u = v.get(); u && u->IsLiving()) u->TakeDamage(hit, nullptr);
        victims.clear();
        return;
    }
    target.TakeDamage(hit, nullptr);
}

engine::Task<> PawnUnit::RangedAttack(engine::Ref<Unit> target) {
    UnitField* field = UnitField::Current();
    if (!field) co_return;
    std::string name = bulletName;
    // Loaded once per run; every later shot takes an idle bullet of its pool.
    std::shared_ptr<const engine::Template> templ = co_await field->BulletTemplate(name);
    // The battlefield may have been replaced or removed during the wait, so the pointer from
    // before it can't be used.
    field = UnitField::Current();
    if (!templ || !field) {
        engine::Log::Error("pawn '{}' has no bullet '{}': the shot is lost", gameObject().name(), name);
        co_return;
    }
    // The target is held weakly across the wait and may be null by now.
    Shoot(target.get(), name, *templ);
}

void PawnUnit::Shoot(Unit* target, const std::string& name, const engine::Template& templ) {
    UnitField* field = UnitField::Current();
    if (!field) return;
    engine::Transform* from = shootPoint ? shootPoint : &transform();
    engine::GameObject* bullet = field->SpawnBullet(name, templ, from->position(), from->rotation());
    if (!bullet) return;
    auto* unit = bullet->GetComponent<UnitShot>();
    if (!unit) {
        engine::Log::Error("bullet '{}' has no bullet component", name);
        // A bullet that can't be launched goes back to the battlefield instead of staying taken.
        field->ReleaseBullet(*bullet);
        return;
    }
    // The hit may come after the shooter is gone: it carries the shooter weakly and its attack now.
    unit->Launch(name, target, isEnemy, 1 + static_cast<float>(pawnUnitBuff.unitSize) / 100,
                 ShotHit::Damage(*this, attack, isEnemy));
}

// Pushes the pawn along the flat direction, provided its record allows pushing. A direction too
// short to normalise leaves the goal at the present position, and the goal is limited by the
// formula's position rule.
void PawnUnit::BeRepel(engine::Vec3 direction, float distance) {
    if (!unitArg || !unitArg->isBeRepel) return;
    engine::Vec3 d = Flat(direction);
    float m = d.magnitude();
    engine::Vec3 unitDir = m < kMinDirection ? engine::Vec3{} : d / m;
    engine::Vec3 goal = BattleFormula::GetUnitLimitedPosition(transform().position() + unitDir * distance);
    // Running moves on this transform have to end first, or two of them would write the position
    // at once.
    engine::Tween::KillAll(&transform());
    engine::Tween::Move(transform(), goal, kRepelSeconds);
}

void PawnUnit::StopKnockback() {
    // Raising the number ends a running knock-back: the routine compares it with the number it
    // started with and quits on its next step.
    ++knockbackRun_;
    knockbackCoroutine = false;
}

void PawnUnit::StartKnockback(engine::Vec3 direction) {
    StopKnockback();
    knockbackCoroutine = true;
    // The routine takes its values as parameters because those are kept in the coroutine's frame;
    // captures would be gone with the lambda object when this function returns.
    auto routine = [](PawnUnit* self, int run, engine::Vec3 dir) -> engine::Task<> {
        constexpr float kSlow = 0.3f, kBounce = 0.2f;
        dir = Flat(dir);
        float m = dir.magnitude();
        dir = m < kMinDirection ? engine::Vec3{} : dir / m;
        for (float t = 0; t < kSlow; t += engine::Time::deltaTime()) {
            if (self->knockbackRun_ != run) co_return;
            self->SetSpeed(2 * (1 - t / kSlow));
            co_await engine::NextFrame();
        }
        for (float t = 0; t < kBounce; t += engine::Time::deltaTime()) {
            if (self->knockbackRun_ != run) co_return;
            float k = t / kBounce;
            // The sideways bounce goes from up to down: after the factor of 0.1 it starts at 0.5,
            // is 0 halfway and nears -0.5 at the end, while the speed falls from 1.5 to 0.
            float force = 5 - 10 * k;
            self->SetSpeed(1.5f * (1 - k));
            if (self->moveVelocity) self->moveVelocity->SetVelocity(dir + engine::Vec3{0, force, 0} * 0.1f);
            co_await engine::NextFrame();
        }
        // A replaced run must not stop the pawn or clear the flag that now belongs to its
        // successor.
        if (self->knockbackRun_ != run) co_return;
        self->SetSpeed(0);
        self->knockbackCoroutine = false;
    };
    engine::TaskOwnerScope scope(this);  // its waits end with the pawn
    routine(this, knockbackRun_, direction).Forget();
}

// ---------------------------------------------------------------- skills

void PawnUnit::TriggerSkill(UnitSkillType skillType) {
    auto it = pawnUnitBuff.unitSkillCount.find(skillType);
    if (it == pawnUnitBuff.unitSkillCount.end()) return;
    bool blast = false;
    for (const auto& [name, count] : it->second)
        if (count >= 1 && name == UnitNames::BLAST_SKILL) blast = true;
    if (!blast) return;
    // The blast goes off a second later, also when the pawn is gone by then (the field cleared, a card
    // replaced it): it keeps the pawn weakly and what it needs of it. It ends with the battlefield.
    struct Blast {
        engine::Ref<PawnUnit> pawn;
        engine::Vec3 position;
        float radius, attack;
        bool isEnemy;
    };
    float radius = BlastRadius(data ? data->stage : 1, pawnUnitBuff.unitSize);
    auto blastInfo = std::make_shared<Blast>(Blast{this, transform().position(), radius, attack, isEnemy});
    auto routine = [](std::shared_ptr<Blast> b) -> engine::Task<> {
        co_await engine::Delay(kBlastDelay);
        BattleHooks::PlaySFX(UnitNames::BLAST_SOUND);
        PawnUnit* pawn = b->pawn.get();
        // A pawn that still exists blasts where it stands now and with its present attack;
        // otherwise the stored values are used. The radius stays as it was when the skill was
        // triggered.
        engine::Vec3 at = pawn ? pawn->transform().position() : b->position;
        UnitField* field = UnitField::Current();
        if (!field) co_return;
        DamageArgs hit;
        hit.damage = pawn ? pawn->attack : b->attack;
        // This is null when the pawn is gone. TakeDamage then has no point to push away from, so
        // the victims are hurt but not moved.
        hit.unit = pawn;
        hit.isEnemy = b->isEnemy;
        hit.isBeRepel = true;
        hit.repelDistance = kBlastRepel;
        std::vector<engine::Ref<Unit>> victims;
        for (Unit* u : field->FindPawnsInRange(at, b->radius, !b->isEnemy)) victims.push_back(u);
        for (auto& v : victims)
            if (Unit* u = v.get(); u && u->IsLiving()) u->TakeDamage(hit, nullptr);
    };
    engine::TaskOwnerScope scope(UnitField::TaskOwner());
    routine(blastInfo).Forget();
}

void PawnUnit::AddSkill(std::string name) {
    auto routine = [](engine::Ref<PawnUnit> self, std::string skill) -> engine::Task<> {
        std::shared_ptr<const engine::Template> templ = co_await AssetProvider::GetPrefabAsync(skill);
        PawnUnit* pawn = self.get();
        if (!pawn) co_return;
        if (!templ) {
            engine::Log::Warning("no skill template '{}' for '{}'", skill, pawn->gameObject().name());
            co_return;
        }
        // The skill becomes a child of the pawn and so follows it.
        engine::Instantiate(*templ, &pawn->transform());
    };
    engine::TaskOwnerScope scope(this);
    routine(this, std::move(name)).Forget();
}
