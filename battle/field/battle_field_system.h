// The battlefield: the pawns of the current room (own and enemy lists), putting them on the field (the own
// army walking in through the entrance, the enemy army in clusters at the top, the boss, single pawns),
// the pawns' range and nearest queries, the booking of deaths (kill tally, own dead kept for the spring)
// and the report of a side's last death to the run as a win or a defeat. It is the field its units and
// bullets see (UnitField).
//   co_await field.OnLoadStartEnemyPawnData(BattleContext::EnemyArray(), level.bossName, level.bossLevel);
//   field.StartBattleAsync([] { BattleSystem::Instance()->ReadyComplete(); });
//   for (Unit* u : field.FindPawnsInRange(pos, 1.2f, /*enemySide=*/true)) ...   // valid until the next call
// The two queries take their side differently: FindPawnsInRange names the side searched, FindNearestPawn
// the side of the searcher (it searches the other one); the parameters are named for what they mean.
// Queries allocate nothing and cost the pawns near the point, not the whole side (see pawn_index.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/context/battle_pawn_data.h"
#include "battle/field/pawn_index.h"
#include "battle/units/unit_field.h"
#include "core/base/singleton.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/task/task.h"

class PawnUnit;
class Pool;
class Unit;

class BattleFieldSystem : public Singleton<BattleFieldSystem>, public UnitField {
public:
    /// The pawns of one pawn type, in army order.
    struct PawnQueue {
        PawnType pawnType = PawnType::Shields;
        PawnArmy pawns;
    };

    // ---- walk-in and placement numbers ----
    static constexpr float kOwnBaseY = -3.5f;
    static constexpr float kEnemyBaseY = 2.5f;
    static constexpr int kRowLength = 16;
    static constexpr float kRowSpacing = 0.15f;
    static constexpr float kTypeStep = 0.2f;
    static constexpr float kEnemySpread = 2;
    static constexpr engine::Vec3 kEnemyCentre{0, 2.5f, 0};
    /// The physics solver's passes while the battle runs.
    static constexpr int kSolverVelocityIterations = 4;
    static constexpr int kSolverPositionIterations = 2;

    std::vector<engine::Ref<PawnUnit>> MyUnits;
    std::vector<engine::Ref<PawnUnit>> EnemyUnits;
    /// Projectiles of the room that are still flying; a clear gives them back to their pools.
    std::vector<engine::Ref<engine::GameObject>> bulletList;
    /// Idle bullets each bullet pool keeps.
    static constexpr int kBulletPoolSize = 300;
    /// Templates of the run by name; a template that failed to load is kept as null.
    std::unordered_map<std::string, std::shared_ptr<const engine::Template>> objDict;
    engine::Ref<engine::Transform> unitGroup;
    std::vector<Unit*> tempUnitList;

    BattleFieldSystem();
    /// Creates the unit root and registers the unit and projectile templates of the loaded unit table.
    void Init();

    // ---- spawning ----
    /// Preloads the templates of both armies and the boss.
    engine::Task<> BattleStart();
    engine::Task<> LoadAndCachePrefabAsync(std::string name);
    /// Walks the own army in (in the background) and then calls `callback`.
    void StartBattleAsync(std::function<void()> callback);
    /// Places the room's enemy army (and the boss in the boss room).
    engine::Task<> EnemyStartBattle();
    engine::Task<> OnLoadStartEnemyPawnData(std::shared_ptr<const PawnArmy> pawnNames, std::string bossName,
                                            int bossLevel);
    engine::Task<> OnLoadPawnFromDoor(std::shared_ptr<const PawnArmy> pawnNames, bool isEnemy);
    /// Creates one pawn and puts it into Birth; null when it could not be made (logged).
    engine::Task<engine::Ref<PawnUnit>> OnAddPawn(engine::Vec3 position, std::shared_ptr<BattlePawnData> data,
                                                  bool isEnemy);
    /// The same, in the background, leaving the pawn in the state its set-up leaves (cards, revivals).
    void OnAddOnePawn(engine::Vec3 position, std::shared_ptr<BattlePawnData> data, bool isEnemy);
    /// Creates the boss, in the background.
    void LoadAddBoss(engine::Vec3 position, std::string unitName, int level);
    /// Creates a summoned pawn, in the background (nothing summons pawns).
    void OnSummonPawn(engine::Vec3 position, std::shared_ptr<BattlePawnData> data, bool isEnemy);
    void AddMyUnit(PawnUnit* unit);
    void AddEnemyUnit(PawnUnit* unit);
    /// Takes a pawn off its list without a death (a card replacing it); the caller destroys it.
    void RemovePawn(PawnUnit* unit);

    // ---- the fight ----
    /// Every own pawn, then every enemy pawn, starts fighting.
    void StartBattle();
    /// The enemies' surprise when a fight room opens (in the background).
    void AllEnemySurprise();
    /// Books a death; the last of a side reports the fight's end to the run.
    void DiePawn(bool isEnemy, PawnUnit* pawn) override;

    // ---- queries ----
    /// The living pawns of side `enemySide` within `range` of `position` (inclusive), in list order. The
    /// result is one reused list: the next call refills it.
    const std::vector<Unit*>& FindPawnsInRange(engine::Vec3 position, float range, bool enemySide) override;
    /// The nearest living pawn opposing the side `searcherIsEnemy`, strictly within 10 / `maxRange`; the
    /// earlier in the list on equal distances; null when none.
    Unit* FindNearestPawn(engine::Vec3 position, bool searcherIsEnemy);
    Unit* FindNearestPawn(engine::Vec3 position, float maxRange, bool searcherIsEnemy) override;
    /// Up to `k` (at most 8) living pawns opposing `searcherIsEnemy` within `range` (inclusive, or strictly
    /// within with `strict`), nearest first (list order on equal distances), into `out`; returns how many.
    int FindNearestOpponents(engine::Vec3 position, float range, bool searcherIsEnemy, Unit** out, int k,
                             bool strict = false) override;
    /// The sum of the living own pawns' stages (nothing calls it).
    int GetUnitCoin() const;
    /// Living pawns of a side.
    int LivingCount(bool enemySide) const;

    // ---- projectiles ----
    /// The template of bullet `name`, loaded once and then kept (null when there is none).
    engine::Task<std::shared_ptr<const engine::Template>> BulletTemplate(std::string name) override;
    const engine::Template* LoadedBulletTemplate(const std::string& name) const override;
    /// An active bullet from the pool of `name` (made from `templ` when none is idle) at `position` and
    /// `rotation`, listed in bulletList. Costs no template build once the pool has idle bullets.
    engine::GameObject* SpawnBullet(const std::string& name, const engine::Template& templ, engine::Vec3 position,
                                    float rotation) override;
    /// Gives a bullet back to its pool and drops it from bulletList (destroys one that came from no pool).
    void ReleaseBullet(engine::GameObject& bullet) override;

    // ---- leaving and clearing ----
    /// Leaves the room (in the background): the survivors become the own army and walk out; then `action`.
    void OnLevel(std::function<void()> action);
    engine::Task<> MoveUnitsToExitDoor();
    /// The own pawns still on their way out: state, place, distance to the door (for the log when leaving
    /// stalls).
    std::string DescribeStragglers() const;
    /// Destroys every pawn (dead ones too) and gives every flying projectile back to its pool.
    void OnClear();
    /// Destroys all pawns without booking deaths or reporting the fight's end (the debug panel).
    void DebugClear();

    /// Groups records by the pawn type of their unit row, in list order; missing records are skipped.
    static std::vector<PawnQueue> GroupByPawnType(const PawnArmy& pawns);
    /// The walk-in target of pawn `m` of a row of `n` pawns in row `r` of pawn type value `k`.
    static engine::Vec3 WalkInTarget(int n, int m, int r, int k, bool isEnemy);
    /// The clusters of an enemy group of `count` pawns.
    static int ClusterCount(int count);
    /// Keeps an enemy position inside the enemy half's placement box.
    static engine::Vec3 ClampEnemyPosition(engine::Vec3 p, bool isEnemy);

private:
    engine::Task<engine::Ref<PawnUnit>> CreatePawn(engine::Vec3 position, std::shared_ptr<BattlePawnData> data,
                                                   bool isEnemy, bool enterBirth);
    engine::Task<> LoadAddBossAsync(engine::Vec3 position, std::string unitName, int level);
    engine::Task<> WalkInOne(engine::Vec3 spawn, engine::Vec3 target, float delay,
                             std::shared_ptr<BattlePawnData> record, bool isEnemy);
    engine::Task<> StartBattleRoutine(std::function<void()> callback);
    engine::Task<> SurpriseRoutine();
    engine::Task<> LevelRoutine(std::function<void()> action);
    std::vector<engine::Ref<PawnUnit>>& ListOf(bool enemySide) { return enemySide ? EnemyUnits : MyUnits; }
    /// The index of a side, rebuilt when positions may have moved since it was built.
    const PawnIndex& IndexOf(bool enemySide);
    void MarkListChanged(bool enemySide) { indexDirty_[enemySide ? 1 : 0] = true; }
    /// Places an instantiated unit object under the unit root and attaches its behaviour.
    PawnUnit* AttachPawn(engine::GameObject& go, const UnitArgs* row, bool summoned);

    engine::Ref<engine::Transform> bulletRoot_;
    std::unordered_map<std::string, engine::Ref<Pool>> bulletPools_;
    PawnIndex index_[2];
    bool indexDirty_[2] = {true, true};
    int indexFrame_[2] = {-1, -1};
    double indexFixedTime_[2] = {-1, -1};
};
