// A pawn: the fighter the battle creates from a pawn record. Its life cycle (creation, stats, damage,
// death, coin drop, leaving through the door) is in pawn_unit.cpp; its fight while in the Battle state (a
// sub-state machine over Idle, MoveTo and Attack: targets, wandering path, attacks, group hits, knock-back,
// skills) in pawn_combat.cpp. KnightsUnit and AssassinsUnit specialise it.
//   auto& pawn = object.AddComponent<PawnUnit>();
//   if (pawn.InitPawn(row, record, /*isEnemy=*/true, 1.0f)) pawn.ChangeState(UnitState::Birth);
//   pawn.StartBattle();                              // when the fight starts
// Per frame a pawn does nothing while the fight is decided and it is an enemy or the fight was lost, and
// nothing while the run is in End. Every asynchronous step of a pawn (a bullet load, a blast's wait, a
// skill template) holds the pawn weakly and copies what it needs first, so nothing outlives it unsafely.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/context/battle_item_buff.h"
#include "battle/context/battle_pawn_data.h"
#include "battle/units/unit.h"
#include "engine/physics/contact_listener.h"
#include "engine/task/task.h"

class UnitAnimation;
class OutlineEffect;
namespace engine {
class SpriteRenderer;
struct Template;
}

/// The three target slots of a pawn.
struct TargetDict {
    engine::Ref<Unit> attack, nearest, revenge;
    /// The slot of a key (one of UnitNames' slot keys); the revenge slot for anything else.
    engine::Ref<Unit>& operator[](std::string_view key);
    void Clear() { attack = nearest = revenge = nullptr; }
};

class PawnUnit : public Unit, public engine::ITriggerListener {
public:
    static constexpr float FIND_TARGET_INTERVAL = 0.3f;

    engine::Vec3 targetPos{}, targetPosition{};  // never used
    bool isSummoned = false;
    engine::Ref<Unit> targetUnit;
    TargetDict targetDict;
    /// Attack countdown in seconds.
    float cutTime = 0;
    engine::Transform* shootPoint = nullptr;
    UnitAnimation* unitAnimation = nullptr;
    std::shared_ptr<BattlePawnData> data;
    float baseHp = 0, baseAttack = 0;
    float baseSize = 0.4f;
    PawnType pawnType = PawnType::Shields;
    PawnUnitBuff pawnUnitBuff;
    std::vector<BattleBuffArgs> battleBuffList;
    float force = 1;
    OutlineEffect* outlineEffect = nullptr;
    /// The exit door while leaving, and what to call once it is reached (set only while on the way out).
    engine::Ref<engine::Transform> doorPosition;
    std::function<void()> onExitComplete;
    std::string bulletName;
    bool boss = false;
    /// 0 to 1: steadies the walking direction.
    float directionalBias = 0;
    float findTargetTimer = 0;
    bool isAttackAnmin = false;
    /// A knock-back slow-down is running (nothing in the fight starts one).
    bool knockbackCoroutine = false;

    // ---- set-up (pawn_unit.cpp) ----
    /// Row, record, side and stats. False (logged, nothing set up) when the row is missing or the run's
    /// relic summary has no entry for the unit: the caller then drops the pawn.
    bool InitPawn(std::shared_ptr<const UnitArgs> unitType, std::shared_ptr<BattlePawnData> pawnData, bool isEnemy,
                  float force);
    /// The shorter set-up of a summoned pawn (nothing summons pawns).
    bool InitSummonPawn(std::shared_ptr<const UnitArgs> unitType, std::shared_ptr<BattlePawnData> pawnData,
                        bool isEnemy);
    /// The boss: a larger base size. Called before InitPawn.
    void SetBoss() {
        boss = true;
        baseSize = 0.5f;
    }
    /// Re-sums the pawn's buffs from its record and its timed buffs.
    void LoadBuffData();
    /// Re-applies the scale from the buffs and faces the target.
    void LoadBuff();
    float GetSize() const override;
    void SetHighlight(bool isHighlight);
    /// The surprise when a fight room opens: an emoji three times in ten, turned toward the middle.
    void Surprise();
    /// The pawn has reached its exit door.
    virtual void HandleDoorCollision();
    /// Enters Battle (when not in it) and fires the battle-start skills; the fight starts.
    virtual void StartBattle();
    virtual void InitAnimation();

    // ---- life cycle ----
    void DieEnter() override;
    void WinEnter() override;
    void LeaveEnter() override;
    void BirthEnter() override;
    void LeaveUpdata() override;
    void OnDieEnd() override;
    void DropCoin() override;
    void TakeDamage(DamageArgs attack, engine::Transform* hitPoint) override;

    // ---- fighting (pawn_combat.cpp) ----
    void BattleEnter() override;
    void BattleUpdata() override;
    void ChangeBattleState(UnitBattleState s);
    void OnAttack() override;
    void AttackEnd() override;
    virtual void AttackEnter();
    virtual void AttackUpdata();
    void IdleEnter();
    void IdleUpdata();
    void MoveToEnter();
    void MoveToUpdata();
    /// Fires the skills of one trigger (blasts go off a second later).
    void TriggerSkill(UnitSkillType skillType);
    /// Adds the skill template of that name as a child.
    void AddSkill(std::string name);
    void FaceTo();
    void FindTarget();
    void FindRough();
    Unit* FindOptimalTarget();
    engine::Vec3 MoveToTarget(engine::Vec3 baseDir);
    engine::Vec3 GetNewDirection(engine::Vec3 baseDir);
    float GetDistanceToTarget(const Unit* target) const;
    void BeRepel(engine::Vec3 direction, float distance);
    /// The knock-back slow-down: the mover slows from speed 2 to 0 over 0.3 s, then for 0.2 s goes along
    /// `direction` tilted upward by a force falling from 5 to -5, at a speed falling from 1.5 to 0, and
    /// stops. Ended by StopKnockback and by the end of the death animation.
    void StartKnockback(engine::Vec3 direction);
    void StopKnockback();

    /// The score of a target candidate at centre distance `d` (`u` is its random share, 0.8 to 1.2); NaN when
    /// it cannot be compared (no hit points).
    static float TargetScore(float d, float hp, float maxHp, float attack, PawnType type, float u);
    /// How far a blast reaches around a pawn of that stage and size buff.
    static float BlastRadius(int stage, int unitSize);

    // ---- effective stats, read when used ----
    float MoveSpeed() const;
    float AttackInterval() const;
    float AttackRange() const;

    // ---- physics contacts ----
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    bool WantsTriggerStay() const override { return state == UnitState::Leave; }

protected:
    void Update() override;
    /// Faces by the sign of the x scale (negative: toward +x). The placeholder body is drawn mirrored back, so
    /// its label stays readable whichever way the pawn faces.
    void ApplyFacing(float xScale);
    /// The exit-door check of a trigger contact (also the knight's first step).
    void CheckExitDoor(engine::Collider2D& other, bool staying);
    /// The relic value of a stat for this pawn's side and unit (0 when the entry is missing).
    int RelicValue(PropertyStats stat) const;
    /// The stat map of this pawn in the run's relic summary (kept until the summary is rebuilt), or null.
    const BattleItemBuff::StatMap* RelicStats() const;
    void ComputeStats();
    bool HasRelicEntry() const;
    /// Loads the bullet's template (the first shot of a run), then shoots.
    engine::Task<> RangedAttack(engine::Ref<Unit> target);
    /// A bullet `name` of `templ` from its pool at `target`, carrying this pawn's damage.
    void Shoot(Unit* target, const std::string& name, const engine::Template& templ);
    engine::SpriteRenderer* bodyRenderer_ = nullptr;
    int knockbackRun_ = 0;  // bumped to end a running slow-down
    void MeleeAttack(Unit& target);

private:
    mutable const BattleItemBuff* relicOwner_ = nullptr;
    mutable unsigned relicVersion_ = 0;
    mutable const BattleItemBuff::StatMap* relicStats_ = nullptr;
};
