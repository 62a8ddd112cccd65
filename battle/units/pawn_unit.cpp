// The life cycle of a pawn: set-up from its record, stats, size, damage intake, death with its coins, and
// leaving through the exit door. The fight itself is in pawn_combat.cpp.
#include "battle/units/pawn_unit.h"

#include <cmath>

#include "battle/camera/utility_color.h"
#include "battle/context/battle_context.h"
#include "battle/context/battle_run.h"
#include "battle/hooks/battle_hooks.h"
#include "battle/movers/unit_move_velocity.h"
#include "battle/units/outline_effect.h"
#include "battle/units/unit_animation.h"
#include "battle/units/unit_field.h"
#include "battle/units/unit_hp_bar.h"
#include "battle/units/unit_hud.h"
#include "battle/units/unit_templates.h"
#include "core/rules/battle_formula.h"
#include "core/rules/growth_formula.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"

namespace {
/// Enemies of the first three levels are weaker by these factors.
constexpr float kEnemyLevelCoef[] = {0.5f, 0.6f, 0.7f};
constexpr float kLeaveSpeed = 6;
constexpr float kUnitRadius = 0.32f;

// Walks the whole subtree, inactive objects included, and gathers the sprites whose object name
// contains the marker.
void CollectColourParts(engine::Transform& t, std::vector<engine::SpriteRenderer*>& out) {
    if (t.gameObject().name().find(UnitNames::COLOR_MARKER) != std::string::npos)
        if (auto* sr = t.gameObject().GetComponent<engine::SpriteRenderer>()) out.push_back(sr);
    for (engine::Transform* c : t.children()) CollectColourParts(*c, out);
}

// Depth first, starting with the object itself. An inactive object hides its whole subtree, so a
// match below it is not found.
engine::Transform* FindActiveByName(engine::Transform& t, std::string_view name) {
    if (!t.gameObject().activeInHierarchy()) return nullptr;
    if (t.gameObject().name() == name) return &t;
    for (engine::Transform* c : t.children())
        if (engine::Transform* found = FindActiveByName(*c, name)) return found;
    return nullptr;
}

void SetChildActive(engine::Transform& root, const char* name, bool active) {
    if (engine::Transform* child = root.Find(name)) child->gameObject().SetActive(active);
}
}  // namespace

// A key that is neither attack nor nearest, a misspelt one included, gives the revenge slot.
engine::Ref<Unit>& TargetDict::operator[](std::string_view key) {
    if (key == UnitNames::SLOT_ATTACK) return attack;
    if (key == UnitNames::SLOT_NEAREST) return nearest;
    return revenge;
}

// ---------------------------------------------------------------- set-up

bool PawnUnit::HasRelicEntry() const {
    // Reads isEnemy and data, so both must be set before the call.
    const auto& buff = BattleContext::battleItemBuff;
    return buff && data && buff->StatsOf(isEnemy, data->unitName) != nullptr;
}

// The result is kept until the summary object or its version changes, so whoever alters a
// summary's contents has to raise the version. A lookup that found nothing is not kept and is made
// again at the next call.
const BattleItemBuff::StatMap* PawnUnit::RelicStats() const {
    const BattleItemBuff* buff = BattleContext::battleItemBuff.get();
    if (!buff || !data) return nullptr;
    // Read several times a frame per pawn: the lookup by name is made once per summary.
    if (buff != relicOwner_ || buff->version != relicVersion_ || !relicStats_) {
        relicOwner_ = buff;
        relicVersion_ = buff->version;
        relicStats_ = buff->StatsOf(isEnemy, data->unitName);
    }
    return relicStats_;
}

int PawnUnit::RelicValue(PropertyStats stat) const {
    const BattleItemBuff::StatMap* stats = RelicStats();
    if (!stats) return 0;
    auto it = stats->find(stat);
    // A missing stat counts as 0, which the formulas receive as no relic bonus.
    return it == stats->end() ? 0 : it->second;
}

// Sets a pawn up for the field; the order of the steps matters, as later ones read what earlier
// ones stored. On false the pawn isn't ready for use, though data and isEnemy may already have
// been changed.
bool PawnUnit::InitPawn(std::shared_ptr<const UnitArgs> unitType, std::shared_ptr<BattlePawnData> pawnData,
                        bool enemy, float pawnForce) {
    if (!unitType || !pawnData) {
        engine::Log::Error("pawn '{}' cannot be set up: {}", gameObject().name(), unitType ? "no record" : "no unit row");
        return false;
    }
    data = std::move(pawnData);
    isEnemy = enemy;
    // The stats read the run's relic summary by unit name: a kind the summary does not know is a fault of
    // the run's data, and the pawn is left out rather than fighting with made-up values.
    if (!HasRelicEntry()) {
        engine::Log::Error("pawn '{}' is left out: the run's relic summary has no entry for the {} unit '{}'",
                           gameObject().name(), enemy ? "enemy" : "own", data->unitName);
        return false;
    }
    Init(unitType, enemy);
    unitArg = unitType;
    pawnType = unitType->pawnType;
    targetDict.Clear();
    force = pawnForce;
    InitAnimation();
    std::vector<engine::SpriteRenderer*> parts;
    CollectColourParts(transform(), parts);
    for (auto* sr : parts) sr->SetColor(UtilityColor::SideColor(enemy));
    // The buffs must be summed first: ComputeStats, the Born skill and GetSize all read the
    // totals.
    LoadBuffData();
    ComputeStats();
    outlineEffect = &gameObject().AddComponent<OutlineEffect>();
    state = UnitState::None;
    if (auto* circle = GetComponent<engine::CircleCollider2D>()) circle->SetRadius(kUnitRadius);
    // Comes after the stats because a blast copies attack and the radius at this moment.
    TriggerSkill(UnitSkillType::Born);
    if (engine::Transform* body = transform().Find(UnitNames::BODY))
        bodyRenderer_ = body->gameObject().GetComponent<engine::SpriteRenderer>();
    float size = GetSize();
    float x = size;
    // Some enemies start out mirrored; own pawns start with a positive x scale.
    if (enemy && engine::Random::Range(0, 2) == 0) x = -size;
    transform().SetLocalScale({x, size, 1});
    // The scale already has this value, so this call just brings the body's flip in line with it.
    ApplyFacing(x);
    return true;
}

// The shorter set-up for summoned pawns: it follows the same order from relic check to stats, but
// adds no outline and sets neither scale nor facing.
bool PawnUnit::InitSummonPawn(std::shared_ptr<const UnitArgs> unitType, std::shared_ptr<BattlePawnData> pawnData,
                              bool enemy) {
    if (!unitType || !pawnData) return false;
    data = std::move(pawnData);
    isEnemy = enemy;
    if (!HasRelicEntry()) {
        engine::Log::Error("summoned pawn '{}' is left out: no relic entry for '{}'", gameObject().name(),
                           data->unitName);
        return false;
    }
    Init(unitType, enemy);
    unitArg = unitType;
    // Makes DieEnter skip the Death skills for this pawn.
    isSummoned = true;
    InitAnimation();
    std::vector<engine::SpriteRenderer*> parts;
    CollectColourParts(transform(), parts);
    for (auto* sr : parts) sr->SetColor(UtilityColor::SideColor(enemy));
    LoadBuffData();
    ComputeStats();
    state = UnitState::None;
    TriggerSkill(UnitSkillType::Born);
    return true;
}

// Connects the animation's events to the fight: the strike calls OnAttack, the end of the swing
// AttackEnd and the end of dying OnDieEnd. OnAttack is virtual, so a derived pawn such as the
// knight gets its own attack from the same wiring.
void PawnUnit::InitAnimation() {
    unitAnimation = GetComponent<UnitAnimation>();
    if (unitAnimation)
        unitAnimation->Init([this] { OnAttack(); }, [this] { AttackEnd(); }, [this] { OnDieEnd(); });
    shootPoint = FindActiveByName(transform(), UnitNames::SHOOT_POINT);
    // Without an active shoot point the pawn's own transform stands in, so shots start from its
    // centre.
    if (!shootPoint) shootPoint = &transform();
}

// Builds the stats in layers: level growth, stage growth, then buffs and relics. After that own
// pawns add talents, and enemies on the first three levels are scaled down. Needs unitArg and data
// to be set and the buffs to be summed.
void PawnUnit::ComputeStats() {
    const UnitArgs& row = *unitArg;
    baseHp = GrowthFormula::GetHpByStage(data->stage, GrowthFormula::GetPawnHpByLevel(data->lv, static_cast<float>(row.maxHealth)));
    baseAttack = GrowthFormula::GetAtkByStage(data->stage, GrowthFormula::GetPawnAtkByLevel(data->lv, row.attack));
    float hpValue = BattleFormula::GetPawnHp(baseHp, static_cast<float>(pawnUnitBuff.unitHp),
                                             static_cast<float>(RelicValue(PropertyStats::Health)));
    float atkValue = BattleFormula::GetPawnAttack(baseAttack, static_cast<float>(pawnUnitBuff.unitAttack),
                                                  static_cast<float>(RelicValue(PropertyStats::Attack)));
    if (!isEnemy) {
        const auto& talents = BattleContext::talentBuff;
        // Talents are added flat after the percentages and formulas, so relics and buffs don't
        // multiply them.
        maxHp = hpValue + (talents ? talents->unitHp : 0);
        attack = atkValue + (talents ? talents->unitAttack : 0);
    } else {
        maxHp = hpValue;
        attack = atkValue;
        int level = BattleContext::LevelID();
        if (level >= 1 && level <= 3) {
            float coef = kEnemyLevelCoef[level - 1];
            // The fraction is cut off: on level 1 an enemy with 25 hit points gets 12, not 12.5.
            maxHp = std::trunc(maxHp * coef);
            attack = std::trunc(attack * coef);
        }
    }
    // Running this again would also heal the pawn fully.
    hp = maxHp;
    // The name depends on stage and boss, so both have to be final by now.
    bulletName = UnitNames::BulletName(row.unitName, data->stage, boss);
}

// Sums the permanent buffs from the record and the timed ones into pawnUnitBuff. It starts from a
// reset, so it can run again after a change without counting a buff twice.
void PawnUnit::LoadBuffData() {
    pawnUnitBuff.Reset();
    auto add = [this](const BuffArgsStats& e) {
        switch (e.buffStats) {
            case PropertyStats::Attack: pawnUnitBuff.unitAttack += e.value; break;
            case PropertyStats::Health: pawnUnitBuff.unitHp += e.value; break;
            case PropertyStats::Speed: pawnUnitBuff.unitSpeed += e.value; break;
            case PropertyStats::AtkSpeed: pawnUnitBuff.unitAttackSpeed += e.value; break;
            case PropertyStats::AtkRange: pawnUnitBuff.unitRange += e.value; break;
            case PropertyStats::Size: pawnUnitBuff.unitSize += e.value; break;
            case PropertyStats::BloodSuck: pawnUnitBuff.unitBloodSuck += e.value; break;
            default: break;
        }
    };
    if (data && data->buffList) {
        for (const auto& buff : *data->buffList) {
            if (!buff) continue;
            if (buff->buffEffectType == BuffEffectType::ArrayAdd) {
                for (const BuffArgsStats& e : buff->buffArgsStatsList) add(e);
            } else if (buff->buffEffectType == BuffEffectType::UnitSkill) {
                // The same skill from two buffs is counted as 2 under its trigger moment;
                // TriggerSkill reads these counts.
                ++pawnUnitBuff.unitSkillCount[buff->unitSkillType][buff->unitSkillName];
            }
        }
    }
    for (const BattleBuffArgs& timed : battleBuffList)
        for (const BuffArgsStats& e : timed.buffArgsStatsList) add(e);
}

// Each stage above the first adds 0.3 and the size buff counts in percent: stage 2 with a buff of
// 20 gives 1.5 times baseSize. Without data the pawn counts as stage 1.
float PawnUnit::GetSize() const {
    int stage = data ? data->stage : 1;
    return baseSize * (1 + static_cast<float>(pawnUnitBuff.unitSize) / 100 + static_cast<float>(stage - 1) * 0.3f);
}

void PawnUnit::LoadBuff() {
    float size = GetSize();
    // The sign is a default by side; FaceTo below corrects it when there is a target.
    transform().SetLocalScale({isEnemy ? size : -size, size, 1});
    ApplyFacing(isEnemy ? size : -size);
    FaceTo();
}

void PawnUnit::ApplyFacing(float xScale) {
    engine::Vec3 s = transform().localScale();
    if (s.x != xScale) transform().SetLocalScale({xScale, s.y, s.z});  // a write moves the body: only on a flip
    // Set even when the scale stayed the same, because InitPawn and LoadBuff write the scale
    // themselves before calling.
    if (bodyRenderer_) bodyRenderer_->SetFlipX(xScale < 0);
}

void PawnUnit::SetHighlight(bool isHighlight) {
    if (outlineEffect) outlineEffect->SetHighlight(isHighlight);
}

void PawnUnit::Surprise() {
    // About three pawns in ten react.
    if (engine::Random::value() > 0.3f) return;
    if (UnitHud* hud = UnitHud::Installed()) hud->OnHudEmoji(this, std::string(UnitNames::EMOJI_PREFIX) + "6");
    float x = std::fabs(transform().localScale().x);
    // Turns the pawn toward the middle of the field: on the left half it gets the negative scale
    // that FaceTo uses for looking right.
    ApplyFacing(transform().position().x < 0 ? -x : x);
}

// ---------------------------------------------------------------- states

void PawnUnit::Update() {
    // After a win own pawns keep updating, which LeaveUpdata needs to steer them to the door;
    // enemies stop, and after a defeat both sides do.
    if (BattleContext::isEnd && (isEnemy || !BattleContext::isWin)) return;
    if (BattleRun::State() == BattleState::End) return;
    switch (state) {
        case UnitState::Birth: BirthUpdata(); break;
        case UnitState::Battle: BattleUpdata(); break;
        case UnitState::Die: DieUpdata(); break;
        case UnitState::Win: WinUpdata(); break;
        case UnitState::Leave: LeaveUpdata(); break;
        case UnitState::None: break;
    }
}

// A pawn that appears while the fight is running joins it at once; otherwise its state stays as it
// is. Unlike StartBattle this triggers no BattleStart skill.
void PawnUnit::BirthEnter() {
    if (BattleRun::State() == BattleState::Play) {
        state = UnitState::Battle;
        BattleEnter();
    }
}

void PawnUnit::StartBattle() {
    if (state != UnitState::Battle) {
        state = UnitState::Battle;
        BattleEnter();
    }
    // Outside the check above, so the skill also fires for a pawn that is already fighting.
    TriggerSkill(UnitSkillType::BattleStart);
}

void PawnUnit::WinEnter() {
    SetSpeed(0);
    if (unitAnimation) unitAnimation->OnPlayerIdle();
}

void PawnUnit::DieEnter() {
    // Coins come before the report below, which may end the run they are counted for.
    if (isEnemy) DropCoin();
    engine::Ref<PawnUnit> self = this;
    if (UnitField* field = UnitField::Current()) field->DiePawn(isEnemy, this);
    if (!self) return;  // the report may have ended the run and cleared the field
    if (!isSummoned) TriggerSkill(UnitSkillType::Death);
    SetSpeed(0);
    if (unitArg) BattleHooks::PlaySFX(unitArg->sfx_die);
    for (auto* c : gameObject().GetComponents<engine::Collider2D>()) c->SetEnabled(false);
    // Without colliders the body touches nothing: it leaves the simulation rather than be solved each step.
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetSimulated(false);
    if (unitAnimation) unitAnimation->OnPlayerDie();
}

void PawnUnit::DropCoin() {
    // The sum grows even without a current run; the run is told just where the coin fell.
    BattleContext::roundCoin += BattleFormula::DropCoin(BattleContext::LevelID());
    if (BattleRun* run = BattleRun::Current()) run->DropCoin(transform().position());
}

void PawnUnit::OnDieEnd() {
    Unit::OnDieEnd();
    // A knock-back still running would go on setting the dead pawn's speed.
    StopKnockback();
    SetChildActive(transform(), UnitNames::BODY, false);
    SetChildActive(transform(), UnitNames::BASE, false);
    SetChildActive(transform(), UnitNames::CORPSE, true);
}

void PawnUnit::TakeDamage(DamageArgs attackArgs, engine::Transform* hitPoint) {
    targetDict.revenge = attackArgs.unit;
    if (attackArgs.isBeRepel) {
        Unit* attacker = attackArgs.unit.get();
        // When the attacker is gone the pawn's own position is used; the difference is then zero
        // and nothing is pushed.
        engine::Vec3 from = attacker ? attacker->transform().position() : transform().position();
        BeRepel(transform().position() - from, attackArgs.repelDistance);
    }
    // Has to come last: the arguments are moved away here, and the push above still reads them.
    Unit::TakeDamage(std::move(attackArgs), hitPoint);
}

// ---------------------------------------------------------------- leaving

void PawnUnit::LeaveEnter() {
    SetSpeed(kLeaveSpeed);
    if (unitAnimation) unitAnimation->OnPlayerRun();
    // LeaveUpdata sets the heading toward the door each frame, so the mover's own turning is
    // switched off; BattleEnter switches it on again.
    if (moveVelocity) moveVelocity->SetTurningEnabled(false);
}

void PawnUnit::LeaveUpdata() {
    engine::Transform* door = doorPosition.get();
    // Without a door the heading last set stays in force.
    if (!door || !moveVelocity) return;
    engine::Vec3 to = door->position() - transform().position();
    float m = to.magnitude();
    engine::Vec3 dir = m < 0.00001f ? engine::Vec3{} : to / m;
    moveVelocity->SetVelocity(dir);
    float x = std::fabs(transform().localScale().x);
    ApplyFacing(to.x > 0 ? -x : x);
}

// Reacts just to the pawn's own door and while it is leaving. A stay event can still arrive after
// the pawn was switched off, hence the extra test for it.
void PawnUnit::CheckExitDoor(engine::Collider2D& other, bool staying) {
    if (state != UnitState::Leave) return;
    engine::Transform* door = doorPosition.get();
    if (!door || &other.transform() != door) return;
    if (staying && !gameObject().activeInHierarchy()) return;
    HandleDoorCollision();
}

void PawnUnit::OnTriggerEnter2D(engine::Collider2D& other) { CheckExitDoor(other, false); }
// Also catches a pawn that already stood in the door when it began to leave and so gets no enter
// event.
void PawnUnit::OnTriggerStay2D(engine::Collider2D& other) { CheckExitDoor(other, true); }

void PawnUnit::HandleDoorCollision() {
    // With the colliders off first, the door can't report this pawn a second time.
    for (auto* c : gameObject().GetComponents<engine::Collider2D>()) c->SetEnabled(false);
    SetSpeed(0);
    gameObject().SetActive(false);
    if (UnitHpBar* bar = hudHp.get()) bar->OnDie();
    hudHp.reset();
    // The callback is taken out and the member emptied before the call, so it runs once, and the
    // member isn't touched after the callback, which may set a new one or remove the pawn.
    std::function<void()> done = std::move(onExitComplete);
    onExitComplete = nullptr;
    if (done) done();
}
