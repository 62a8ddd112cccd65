/*
 * Puts both sides' pawns on the battlefield, answers who stands near a point, pools projectiles
 * and empties the field when the party leaves. Init comes first, since it makes the groups that
 * pawns and bullets are parented to; BattleStart then preloads templates into objDict. A spawn
 * makes the object, enters it in MyUnits or EnemyUnits and initialises it, taking it out again on
 * failure. Queries read those two lists through one grid index per side. DiePawn removes the dead
 * and reports a side's last death to the run; OnLevel writes the survivors to BattleContext before
 * they walk out.
 */
#include "battle/field/battle_field_system.h"

#include <algorithm>
#include <cmath>

#include "battle/context/battle_context.h"
#include "battle/context/battle_run.h"
#include "battle/hooks/battle_hooks.h"
#include "battle/map/door_component.h"
#include "battle/map/map_control.h"
#include "battle/projectiles/projectile_templates.h"
#include "battle/units/assassins_unit.h"
#include "battle/units/knights_unit.h"
#include "battle/units/pawn_unit.h"
#include "battle/units/unit_hud.h"
#include "battle/units/unit_templates.h"
#include "core/assets/asset_provider.h"
#include "core/data/game_data.h"
#include "core/pools/pool.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/core/random.h"
#include "engine/physics/physics2d.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace {
constexpr float kDefaultNearest = 10;
constexpr float kMaxWalkInDelay = 2;
constexpr float kDelayPerPawn = 0.03f;
constexpr float kEnemyMinY = 1.8f, kEnemyMaxY = 3.5f, kEnemyMaxX = 2.5f;

// One candidate of a query: the squared distance, so that no root is needed, and its place in the
// side's list, which settles ties.
struct Hit {
    float d2;
    uint32_t order;
    Unit* unit;
};
// Nearer comes first, and at equal distance the lower order, so the outcome does not depend on the
// order in which the grid visits its cells.
bool Before(const Hit& a, const Hit& b) { return a.d2 < b.d2 || (a.d2 == b.d2 && a.order < b.order); }

/// The scratch list of hits of the queries (sorted by list order before they are handed out).
std::vector<Hit>& Hits() {
    static thread_local std::vector<Hit> hits;
    return hits;
}

void NoteProgress() {
    if (BattleRun* run = BattleRun::Current()) run->NoteProgress();
}

int DrawDegrees() { return engine::Random::Range(0, 360); }
engine::Vec3 OnCircle(float degrees, float radius) {
    float a = degrees * engine::Mathf::Deg2Rad;
    return {std::cos(a) * radius, std::sin(a) * radius, 0};
}
}  // namespace

// ---------------------------------------------------------------- set-up

BattleFieldSystem::BattleFieldSystem() { UnitField::Fill(*this, *this); }

void BattleFieldSystem::Init() {
    engine::GameObject& root = engine::GameObject::Create("UnitGroup", &transform());
    root.transform().SetLocalPosition({0, 0, 0});
    unitGroup = &root.transform();
    engine::GameObject& bullets = engine::GameObject::Create("BulletGroup", &transform());
    bulletRoot_ = &bullets.transform();
    bulletPools_.clear();
    MyUnits.clear();
    EnemyUnits.clear();
    bulletList.clear();
    tempUnitList.reserve(20);
    EnsureUnitLayer();
    // The bodies only keep pawns from standing in each other: a softer solver is enough and much cheaper.
    engine::Physics2D::SetSolverIterations(kSolverVelocityIterations, kSolverPositionIterations);
    RegisterUnitTemplates(GameData::AllUnit());
    RegisterProjectileTemplates(GameData::AllUnit());
}

// Drops the templates cached so far, those of projectiles included, and loads what both armies and
// the boss need, so that CreatePawn need not wait.
engine::Task<> BattleFieldSystem::BattleStart() {
    objDict.clear();
    std::vector<engine::Task<>> loads;
    for (const auto* army : {BattleContext::MyArray().get(), BattleContext::EnemyArray().get()})
        for (const auto& record : *army)
            if (record) loads.push_back(LoadAndCachePrefabAsync(UnitNames::Staged(record->unitName, record->stage)));
    if (const auto& level = BattleContext::LevelData(); level && !level->bossName.empty())
        loads.push_back(LoadAndCachePrefabAsync(level->bossName));
    co_await engine::WhenAll(std::move(loads));
}

engine::Task<> BattleFieldSystem::LoadAndCachePrefabAsync(std::string name) {
    if (objDict.count(name)) co_return;
    std::shared_ptr<const engine::Template> templ = co_await AssetProvider::GetPrefabAsync(name);
    // A failed load stores null as well, which CreatePawn treats as not cached.
    objDict[name] = std::move(templ);
}

// Picks the component by the row's pawn type. A summoned pawn gets the plain PawnUnit even if its
// row says Lancer or Assassins.
PawnUnit* BattleFieldSystem::AttachPawn(engine::GameObject& go, const UnitArgs* row, bool summoned) {
    if (!summoned && row) {
        if (row->pawnType == PawnType::Lancer) return &go.AddComponent<KnightsUnit>();
        if (row->pawnType == PawnType::Assassins) return &go.AddComponent<AssassinsUnit>();
    }
    return &go.AddComponent<PawnUnit>();
}

// Makes one pawn and returns a reference to it, or null when the record, template or row is
// missing or InitPawn fails. Without a preloaded template the call waits for the asset provider,
// so the pawn may appear later. OnAddPawn asks for the Birth state through enterBirth,
// OnAddOnePawn does not.
engine::Task<engine::Ref<PawnUnit>> BattleFieldSystem::CreatePawn(engine::Vec3 position,
                                                                  std::shared_ptr<BattlePawnData> data, bool isEnemy,
                                                                  bool enterBirth) {
    if (!data) co_return nullptr;
    std::string name = UnitNames::Staged(data->unitName, data->stage);
    std::shared_ptr<const engine::Template> templ;
    // A cached null does not count, so a template that failed to preload is asked for again.
    if (auto it = objDict.find(name); it != objDict.end() && it->second)
        templ = it->second;
    else
        templ = co_await AssetProvider::GetPrefabAsync(name);
    if (!templ) {
        engine::Log::Error("no pawn template '{}': the pawn is left out", name);
        co_return nullptr;
    }
    const auto& units = GameData::AllUnit();
    auto rowIt = units.find(data->unitName);
    if (rowIt == units.end() || !rowIt->second) {
        engine::Log::Error("no unit row '{}': the pawn is left out", data->unitName);
        co_return nullptr;
    }
    std::shared_ptr<const UnitArgs> row = rowIt->second;
    engine::Transform* root = unitGroup.get();
    engine::GameObject& go = engine::Instantiate(*templ, root);
    PawnUnit* pawn = AttachPawn(go, row.get(), false);
    go.transform().SetPosition(position);
    // The pawn is listed before InitPawn runs, so the failing branch has to take it off the list
    // again before the object is destroyed.
    ListOf(isEnemy).push_back(pawn);
    MarkListChanged(isEnemy);
    if (!pawn->InitPawn(row, data, isEnemy, 1.0f)) {
        RemovePawn(pawn);
        engine::Object::Destroy(go);
        co_return nullptr;
    }
    if (enterBirth) pawn->ChangeState(UnitState::Birth);
    NoteProgress();
    co_return engine::Ref<PawnUnit>(pawn);
}

engine::Task<engine::Ref<PawnUnit>> BattleFieldSystem::OnAddPawn(engine::Vec3 position,
                                                                 std::shared_ptr<BattlePawnData> data, bool isEnemy) {
    co_return co_await CreatePawn(position, std::move(data), isEnemy, true);
}

void BattleFieldSystem::OnAddOnePawn(engine::Vec3 position, std::shared_ptr<BattlePawnData> data, bool isEnemy) {
    engine::TaskOwnerScope scope(BattleRun::StepOwner(this));
    // The lambda captures nothing and takes its values as parameters: they live in the coroutine's
    // frame, while captures would be gone with the lambda object once this method returns.
    auto routine = [](BattleFieldSystem* self, engine::Vec3 p, std::shared_ptr<BattlePawnData> d,
                      bool enemy) -> engine::Task<> { co_await self->CreatePawn(p, std::move(d), enemy, false); };
    routine(this, position, std::move(data), isEnemy).Forget();
}

void BattleFieldSystem::LoadAddBoss(engine::Vec3 position, std::string unitName, int level) {
    engine::TaskOwnerScope scope(BattleRun::StepOwner(this));
    LoadAddBossAsync(position, std::move(unitName), level).Forget();
}

// Uses the plain unit name as the template name, not a staged one, and makes the record itself.
// The boss joins EnemyUnits, so the win is not reported while it is listed.
engine::Task<> BattleFieldSystem::LoadAddBossAsync(engine::Vec3 position, std::string unitName, int level) {
    std::shared_ptr<const engine::Template> templ = co_await AssetProvider::GetPrefabAsync(unitName);
    if (!templ) {
        engine::Log::Error("no boss template '{}'", unitName);
        co_return;
    }
    const auto& units = GameData::AllUnit();
    auto rowIt = units.find(unitName);
    if (rowIt == units.end() || !rowIt->second) {
        engine::Log::Error("no unit row for the boss '{}'", unitName);
        co_return;
    }
    std::shared_ptr<const UnitArgs> row = rowIt->second;
    engine::GameObject& go = engine::Instantiate(*templ, unitGroup.get());
    PawnUnit* pawn = AttachPawn(go, row.get(), false);
    go.transform().SetPosition(position);
    EnemyUnits.push_back(pawn);
    MarkListChanged(true);
    auto record = std::make_shared<BattlePawnData>();
    record->unitName = unitName;
    record->stage = 4;
    record->lv = level;
    pawn->SetBoss();
    if (!pawn->InitPawn(row, record, true, 1.0f)) {
        RemovePawn(pawn);
        engine::Object::Destroy(go);
        co_return;
    }
    NoteProgress();
}

// Unlike CreatePawn it asks the provider without looking in objDict, attaches the plain PawnUnit
// and sets it up with InitSummonPawn. The pawn joins its side's list, so a summoned enemy also
// holds back the win.
void BattleFieldSystem::OnSummonPawn(engine::Vec3 position, std::shared_ptr<BattlePawnData> data, bool isEnemy) {
    engine::TaskOwnerScope scope(BattleRun::StepOwner(this));
    auto routine = [](BattleFieldSystem* self, engine::Vec3 p, std::shared_ptr<BattlePawnData> d,
                      bool enemy) -> engine::Task<> {
        if (!d) co_return;
        std::string name = UnitNames::Staged(d->unitName, d->stage);
        std::shared_ptr<const engine::Template> templ = co_await AssetProvider::GetPrefabAsync(name);
        auto rowIt = GameData::AllUnit().find(d->unitName);
        if (!templ || rowIt == GameData::AllUnit().end()) {
            engine::Log::Error("summoned pawn '{}' cannot be made", name);
            co_return;
        }
        engine::GameObject& go = engine::Instantiate(*templ, self->unitGroup.get());
        PawnUnit* pawn = self->AttachPawn(go, rowIt->second.get(), true);
        go.transform().SetPosition(p);
        self->ListOf(enemy).push_back(pawn);
        self->MarkListChanged(enemy);
        if (!pawn->InitSummonPawn(rowIt->second, d, enemy)) {
            self->RemovePawn(pawn);
            engine::Object::Destroy(go);
        }
    };
    routine(this, position, std::move(data), isEnemy).Forget();
}

void BattleFieldSystem::AddMyUnit(PawnUnit* unit) {
    MyUnits.push_back(unit);
    MarkListChanged(false);
}

void BattleFieldSystem::AddEnemyUnit(PawnUnit* unit) {
    EnemyUnits.push_back(unit);
    MarkListChanged(true);
}

void BattleFieldSystem::RemovePawn(PawnUnit* unit) {
    for (bool side : {false, true}) {
        auto& list = ListOf(side);
        auto it = std::find_if(list.begin(), list.end(), [unit](const engine::Ref<PawnUnit>& p) { return p.get() == unit; });
        if (it == list.end()) continue;
        list.erase(it);
        MarkListChanged(side);
    }
}

// ---------------------------------------------------------------- walking in and placing

std::vector<BattleFieldSystem::PawnQueue> BattleFieldSystem::GroupByPawnType(const PawnArmy& pawns) {
    // Returns one queue per pawn type that occurs, by the type's number, with the records inside
    // in army order. A record without a row is looked up by name and left out if the table does
    // not know it.
    std::vector<PawnQueue> queues;
    for (const auto& record : pawns) {
        if (!record) continue;
        PawnType type = record->unitArgs ? record->unitArgs->pawnType : PawnType::Shields;
        if (!record->unitArgs) {
            auto it = GameData::AllUnit().find(record->unitName);
            if (it == GameData::AllUnit().end() || !it->second) continue;
            type = it->second->pawnType;
        }
        auto q = std::find_if(queues.begin(), queues.end(), [type](const PawnQueue& p) { return p.pawnType == type; });
        if (q == queues.end()) {
            queues.push_back({type, {}});
            q = queues.end() - 1;
        }
        q->pawns.push_back(record);
    }
    // Types in their enumeration order, as a map keyed by the type would hold them.
    std::stable_sort(queues.begin(), queues.end(), [](const PawnQueue& a, const PawnQueue& b) {
        return static_cast<int>(a.pawnType) < static_cast<int>(b.pawnType);
    });
    return queues;
}

// Gives pawn m of a row of n its place. The row is centred on x = 0: n = 3 gives -1, 0 and 1 times
// kRowSpacing, n = 2 gives -0.5 and 0.5. In y, s adds the steps for enemies and subtracts them for
// own pawns, one kTypeStep per type number k and per row r.
engine::Vec3 BattleFieldSystem::WalkInTarget(int n, int m, int r, int k, bool isEnemy) {
    float s = isEnemy ? 1.0f : -1.0f;
    float y0 = isEnemy ? kEnemyBaseY : kOwnBaseY;
    float x = static_cast<float>(1 - n) * kRowSpacing * 0.5f + static_cast<float>(m) * kRowSpacing;
    float y = y0 + s * kTypeStep * static_cast<float>(k) + s * kTypeStep * static_cast<float>(r);
    return {x, y, 0};
}

// A quarter of the pawns, rounded down, but at least 2: 7 pawns give 2 clusters, 20 give 5.
int BattleFieldSystem::ClusterCount(int count) { return std::max(count / 4, 2); }

// Enemies end up with y from 1.8 to 3.5, the other side with -3.5 to -1.8: an enemy at (4, 5) is
// moved to (2.5, 3.5).
engine::Vec3 BattleFieldSystem::ClampEnemyPosition(engine::Vec3 p, bool isEnemy) {
    float lo = isEnemy ? kEnemyMinY : -kEnemyMaxY, hi = isEnemy ? kEnemyMaxY : -kEnemyMinY;
    return {std::clamp(p.x, -kEnemyMaxX, kEnemyMaxX), std::clamp(p.y, lo, hi), p.z};
}

void BattleFieldSystem::StartBattleAsync(std::function<void()> callback) {
    // The field's routines are steps of the run (spawns, the walk in and out, the surprise): they wait as
    // the run's owner, so that leaving the run ends them.
    engine::TaskOwnerScope scope(BattleRun::StepOwner(this));
    StartBattleRoutine(std::move(callback)).Forget();
}

// The map is fetched anew after the wait, because the one used before may be gone. Without a map
// the door animations are left out and the callback still comes.
engine::Task<> BattleFieldSystem::StartBattleRoutine(std::function<void()> callback) {
    if (MapControl* map = MapControl::Instance()) co_await map->DoorsAnimationAsync(true, true);
    std::shared_ptr<const PawnArmy> army = BattleContext::MyArray();
    co_await OnLoadPawnFromDoor(std::move(army), false);
    if (MapControl* map = MapControl::Instance()) co_await map->DoorsAnimationAsync(true, false);
    engine::Log::Info("the party has walked in: {} pawns", MyUnits.size());
    if (callback) callback();
}

// Starts one WalkInOne per pawn, from the door to its place in a row of its type, and waits for
// those tasks. A missing door clears the field and returns normally, so StartBattleRoutine still
// reaches its callback.
engine::Task<> BattleFieldSystem::OnLoadPawnFromDoor(std::shared_ptr<const PawnArmy> pawnNames, bool isEnemy) {
    if (!pawnNames) co_return;
    DoorType doorType = isEnemy ? BattleContext::CloseDoorType() : BattleContext::OpenDoorType();
    MapControl* map = MapControl::Instance();
    DoorComponent* door = map ? map->FindDoor(doorType, true) : nullptr;
    if (!door) {
        engine::Log::Error("the room has no entrance door of type {}", EnumName(doorType));
        OnClear();
        co_return;
    }
    engine::Vec3 spawn = door->transform().position();
    // The longest delay grows with the army up to a cap: 10 pawns start within 0.3 s, 100 pawns
    // within 2 s instead of 3.
    float maxDelay = std::min(kDelayPerPawn * static_cast<float>(pawnNames->size()), kMaxWalkInDelay);
    std::vector<engine::Task<>> walks;
    for (const PawnQueue& queue : GroupByPawnType(*pawnNames)) {
        int k = static_cast<int>(queue.pawnType);
        int c = static_cast<int>(queue.pawns.size());
        for (int start = 0, r = 0; start < c; start += kRowLength, ++r) {
            int n = std::min(kRowLength, c - start);
            for (int m = 0; m < n; ++m) {
                engine::Vec3 target = WalkInTarget(n, m, r, k, isEnemy);
                float delay = engine::Random::Range(0.0f, maxDelay);
                walks.push_back(WalkInOne(spawn, target, delay, queue.pawns[start + m], isEnemy));
            }
        }
    }
    co_await engine::WhenAll(std::move(walks));
}

engine::Task<> BattleFieldSystem::WalkInOne(engine::Vec3 spawn, engine::Vec3 target, float delay,
                                            std::shared_ptr<BattlePawnData> record, bool isEnemy) {
    co_await engine::Delay(delay);
    engine::Ref<PawnUnit> pawn = co_await OnAddPawn(spawn, std::move(record), isEnemy);
    PawnUnit* p = pawn.get();
    if (!p) co_return;
    float duration = engine::Random::Range(0.5f, 0.8f);
    // The path bends through the middle point, raised by 0.3 of the height difference: from (0,
    // -5) to (1, -2) the middle (0.5, -3.5) becomes (0.5, -2.6).
    engine::Vec3 control = (spawn + target) * 0.5f;
    if (!(spawn == target)) control.y += 0.3f * std::fabs(target.y - spawn.y);
    engine::Tween::Path(p->transform(), {control, target}, duration, 10).SetEase(engine::Ease::OutQuad);
}

engine::Task<> BattleFieldSystem::EnemyStartBattle() {
    const auto& level = BattleContext::LevelData();
    // Named first: g++ 12 mishandles temporaries built inside a co_await expression.
    std::string bossName = level ? level->bossName : std::string();
    int bossLevel = level ? level->bossLevel : 1;
    std::shared_ptr<const PawnArmy> army = BattleContext::EnemyArray();
    co_await OnLoadStartEnemyPawnData(std::move(army), std::move(bossName), bossLevel);
}

// The boss is loaded without being waited for, so it may come onto the field before or after other
// enemies. The army's pawns are awaited one by one, which makes them enter EnemyUnits in the order
// of the queues.
engine::Task<> BattleFieldSystem::OnLoadStartEnemyPawnData(std::shared_ptr<const PawnArmy> pawnNames,
                                                           std::string bossName, int bossLevel) {
    const engine::Vec3 centre = kEnemyCentre;
    if (BattleContext::RoomType() == BattleRoomType::Boss) {
        if (bossName.empty())
            engine::Log::Error("the boss room of this level has no boss");
        else
            LoadAddBoss(centre, bossName, bossLevel);
    }
    if (!pawnNames) co_return;
    const float r = kEnemySpread;
    for (const PawnQueue& queue : GroupByPawnType(*pawnNames)) {
        float k = static_cast<float>(static_cast<int>(queue.pawnType));
        int clusters = ClusterCount(static_cast<int>(queue.pawns.size()));
        std::vector<engine::Vec3> centres;
        // Centres lie within 0.7 of kEnemySpread, moved up by 0.3 per type number k. As u is drawn
        // evenly along the radius, they lie denser near the middle than at the rim.
        for (int i = 0; i < clusters; ++i) {
            float a = static_cast<float>(DrawDegrees());
            float u = engine::Random::Range(0.0f, 1.0f);
            engine::Vec3 off = OnCircle(a, r * 0.7f * u);
            centres.push_back({centre.x + off.x, centre.y + off.y + 0.3f * k, 0});
        }
        for (const auto& record : queue.pawns) {
            engine::Vec3 c = centres[engine::Random::Range(0, clusters)];
            float v = engine::Random::Range(0.0f, 1.0f);
            engine::Vec3 p;
            // About 70 of 100 pawns join a random cluster, 0.3 to 1 spread from its centre; the
            // others are strewn 1 to 1.8 spreads around kEnemyCentre. The clamp below keeps both
            // inside the enemy box.
            if (v < 0.7f) {
                float f = engine::Random::Range(0.3f, 1.0f);
                float a = static_cast<float>(DrawDegrees());
                p = c + OnCircle(a, r * f);
            } else {
                float f = engine::Random::Range(1.0f, 1.8f);
                float a = static_cast<float>(DrawDegrees());
                engine::Vec3 off = OnCircle(a, r * f);
                p = {centre.x + off.x, centre.y + off.y + 0.2f * k, 0};
            }
            co_await OnAddPawn(ClampEnemyPosition(p, true), record, true);
        }
    }
}

// ---------------------------------------------------------------- the fight

void BattleFieldSystem::StartBattle() {
    BattleHooks::PlaySFX(BattleHooks::kBattleStartSound);
    if (UnitHud* hud = UnitHud::Installed()) hud->PrepareFight(LivingCount(false) + LivingCount(true));
    for (bool side : {false, true}) {
        auto list = ListOf(side);  // a start may add pawns (skills): walk the list as it was
        for (auto& p : list)
            if (PawnUnit* pawn = p.get()) pawn->StartBattle();
    }
}

void BattleFieldSystem::AllEnemySurprise() {
    engine::TaskOwnerScope scope(BattleRun::StepOwner(this));
    SurpriseRoutine().Forget();
}

// Calls Surprise on the enemies living now, each after its own random delay of up to 0.3 s, and
// ends when the last delay is over.
engine::Task<> BattleFieldSystem::SurpriseRoutine() {
    std::vector<engine::Ref<PawnUnit>> living;
    for (auto& p : EnemyUnits)
        if (PawnUnit* pawn = p.get(); pawn && pawn->IsLiving()) living.push_back(p);
    std::stable_sort(living.begin(), living.end(), [](const engine::Ref<PawnUnit>& a, const engine::Ref<PawnUnit>& b) {
        return a->transform().position().y < b->transform().position().y;
    });
    std::vector<engine::Task<>> waits;
    for (auto& pawn : living) {
        auto one = [](engine::Ref<PawnUnit> p, float delay) -> engine::Task<> {
            co_await engine::Delay(delay);
            if (PawnUnit* u = p.get()) u->Surprise();
        };
        waits.push_back(one(pawn, engine::Random::Range(0.0f, 0.3f)));
    }
    co_await engine::WhenAll(std::move(waits));
}

// Enemy deaths are tallied by staged name, own dead go to deadUnits as their records. The test for
// the last death looks at list entries, not at LivingCount, so a pawn still listed holds back the
// report.
void BattleFieldSystem::DiePawn(bool isEnemy, PawnUnit* pawn) {
    auto& list = ListOf(isEnemy);
    // Order is kept (a removal from the middle): the index stays valid and skips the dead.
    auto it = std::find_if(list.begin(), list.end(), [pawn](const engine::Ref<PawnUnit>& p) { return p.get() == pawn; });
    if (it != list.end()) list.erase(it);
    NoteProgress();
    BattleRun* battle = BattleRun::Current();
    if (isEnemy) {
        std::string name = pawn && pawn->unitArg ? pawn->unitArg->unitName : std::string();
        int stage = pawn && pawn->data ? pawn->data->stage : 1;
        // Counted before OnWin, so the last kill of the room is already in the tally when OnWin
        // runs.
        ++(*BattleContext::killEnemyDict)[UnitNames::Staged(name, stage)];
        if (EnemyUnits.empty() && battle) battle->OnWin();
        return;
    }
    if (MyUnits.empty() && battle) battle->OnDefeat();
    if (pawn && pawn->data) BattleContext::deadUnits->push_back(pawn->data);
}

// ---------------------------------------------------------------- queries

const PawnIndex& BattleFieldSystem::IndexOf(bool enemySide) {
    // Rebuilds the side's index when its list was marked as changed or when the frame or the
    // physics step is a new one. Both clocks are needed: several fixed steps can fall into one
    // frame, and frames can pass without one. In between, positions are those of the last rebuild.
    int s = enemySide ? 1 : 0;
    int frame = engine::Time::frameCount();
    double fixed = engine::Time::fixedTime();
    if (indexDirty_[s] || indexFrame_[s] != frame || indexFixedTime_[s] != fixed) {
        index_[s].Rebuild(ListOf(enemySide));
        indexDirty_[s] = false;
        indexFrame_[s] = frame;
        indexFixedTime_[s] = fixed;
    }
    return index_[s];
}

// Returns the living pawns of the side named by enemySide, in list order. The result is the shared
// tempUnitList, which the next call overwrites, so a caller that may search again while walking it
// needs a copy. A pawn exactly at the range counts: offset (3, 4) gives 25, not above 5 * 5.
const std::vector<Unit*>& BattleFieldSystem::FindPawnsInRange(engine::Vec3 position, float range, bool enemySide) {
    tempUnitList.clear();
    // Written this way round so that NaN is turned away along with negative ranges.
    if (!(range >= 0)) return tempUnitList;
    auto& hits = Hits();
    hits.clear();
    float r2 = range * range;
    const PawnIndex& index = IndexOf(enemySide);
    index.Visit(position.x, position.y, range, [&](const PawnIndex::Entry& e) {
        float dx = e.x - position.x, dy = e.y - position.y, dz = e.z - position.z;
        float d2 = dx * dx + dy * dy + dz * dz;
        if (d2 > r2) return;
        PawnUnit* p = index.PawnOf(e);
        if (p && p->IsLiving()) hits.push_back({d2, e.order, p});
    });
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.order < b.order; });
    for (const Hit& h : hits) tempUnitList.push_back(h.unit);
    return tempUnitList;
}

// Writes up to k living opponents into out, nearest first, and returns how many; entries past that
// count stay untouched. More than 8 are not found, however large k is. searcherIsEnemy names the
// searching side, so the other side's index is read.
int BattleFieldSystem::FindNearestOpponents(engine::Vec3 position, float range, bool searcherIsEnemy, Unit** out,
                                            int k, bool strict) {
    if (k <= 0 || !(range >= 0)) return 0;
    const PawnIndex& index = IndexOf(!searcherIsEnemy);
    constexpr int kMax = 8;
    Hit best[kMax];
    k = std::min(k, kMax);
    int count = 0;
    float limit = range * range;
    auto consider = [&](const PawnIndex::Entry& e) {
        float dx = e.x - position.x, dy = e.y - position.y, dz = e.z - position.z;
        float d2 = dx * dx + dy * dy + dz * dz;
        if (d2 > limit || (strict && d2 == limit)) return;
        // With k hits already held, a candidate that does not beat the worst of them is dropped
        // before its pawn is looked up.
        if (count == k && !Before({d2, e.order, nullptr}, best[k - 1])) return;
        PawnUnit* p = index.PawnOf(e);
        if (!p || !p->IsLiving()) return;
        Hit h{d2, e.order, p};
        // Insertion sort: a free slot is taken at the end, or the worst hit is overwritten, and
        // the new one moves forward. With squared distances 1, 4, 9 and k = 3, a candidate at 2
        // displaces 9 and passes 4, leaving 1, 2, 4.
        int i = count < k ? count++ : k - 1;
        while (i > 0 && Before(h, best[i - 1])) {
            best[i] = best[i - 1];
            --i;
        }
        best[i] = h;
    };
    // Rings of cells outward: stop once no cell further out can beat what has been found.
    float cell = index.cellSize();
    for (int ring = 0;; ++ring) {
        // The searcher may stand at the edge of its cell, so ring r is sure to be only r - 1 cells
        // away: with cells of 1, ring 3 may hold a pawn just over 2 away.
        float ringMin = ring == 0 ? 0 : static_cast<float>(ring - 1) * cell;
        float ringMin2 = ringMin * ringMin;
        // The comparison is strict: a ring that starts at the same distance as the worst hit could
        // still hold a pawn with a lower order, which would win the tie.
        if (ringMin2 > limit || (count == k && ringMin2 > best[k - 1].d2)) break;
        // A false from VisitRing ends the search too; with an infinite range and fewer than k
        // opponents the distance test above would not.
        if (!index.VisitRing(position.x, position.y, ring, consider)) break;
    }
    for (int i = 0; i < count; ++i) out[i] = best[i].unit;
    return count;
}

Unit* BattleFieldSystem::FindNearestPawn(engine::Vec3 position, bool searcherIsEnemy) {
    return FindNearestPawn(position, kDefaultNearest, searcherIsEnemy);
}

Unit* BattleFieldSystem::FindNearestPawn(engine::Vec3 position, float maxRange, bool searcherIsEnemy) {
    Unit* found = nullptr;
    // Strictly within: a pawn at exactly maxRange is not taken.
    FindNearestOpponents(position, maxRange, searcherIsEnemy, &found, 1, /*strict=*/true);
    return found;
}

// Adds up the stages of the living own pawns: stages 1, 2 and 3 give 6.
int BattleFieldSystem::GetUnitCoin() const {
    int sum = 0;
    for (auto& p : MyUnits)
        if (PawnUnit* pawn = p.get(); pawn && pawn->IsLiving() && pawn->data) sum += pawn->data->stage;
    return sum;
}

int BattleFieldSystem::LivingCount(bool enemySide) const {
    int n = 0;
    for (auto& p : enemySide ? EnemyUnits : MyUnits)
        if (PawnUnit* pawn = p.get(); pawn && pawn->IsLiving()) ++n;
    return n;
}

// ---------------------------------------------------------------- projectiles

engine::Task<std::shared_ptr<const engine::Template>> BattleFieldSystem::BulletTemplate(std::string name) {
    // A cached name is answered at once, even if its entry is null; pawn and projectile templates
    // share this map.
    if (auto it = objDict.find(name); it != objDict.end()) co_return it->second;
    engine::Ref<BattleFieldSystem> self = this;
    std::shared_ptr<const engine::Template> templ = co_await AssetProvider::GetPrefabAsync(name);
    // The field may have been destroyed during the load; the template is then still returned, but
    // the map is no longer touched.
    if (self) objDict[name] = templ;
    co_return templ;
}

const engine::Template* BattleFieldSystem::LoadedBulletTemplate(const std::string& name) const {
    auto it = objDict.find(name);
    return it != objDict.end() ? it->second.get() : nullptr;
}

// Takes a bullet from the pool of its name, which the first call makes from templ under a holder
// of that name; later calls reuse it. Returns null if the pool gives none.
engine::GameObject* BattleFieldSystem::SpawnBullet(const std::string& name, const engine::Template& templ,
                                                   engine::Vec3 position, float rotation) {
    Pool* pool = nullptr;
    if (auto it = bulletPools_.find(name); it != bulletPools_.end()) pool = it->second.get();
    if (!pool) {
        engine::GameObject& holder = engine::GameObject::Create(name, bulletRoot_.get());
        pool = &holder.AddComponent<Pool>();
        // A bullet given back only goes idle: it keeps its name and scale (a launch sets both again anyway), so
        // its colliders keep their shapes and switching it on again allocates nothing.
        pool->PoolInit(&templ, kBulletPoolSize, &holder.transform(), Pool::PoolRelease::Other,
                       [](engine::GameObject& go) { go.SetActive(false); });
        bulletPools_[name] = pool;
    }
    engine::GameObject* go = pool->Get();
    if (!go) return nullptr;
    go->transform().SetPosition(position);
    go->transform().SetRotation(rotation);
    if (go->name() != name) go->SetName(name);  // an idle bullet keeps its name
    bulletList.push_back(go);
    return go;
}

// The pool is found on the bullet's parent, so a bullet has to stay a child of its holder while in
// use; without a pool there it is destroyed. Removal does not keep the order of bulletList.
void BattleFieldSystem::ReleaseBullet(engine::GameObject& bullet) {
    for (size_t i = 0; i < bulletList.size(); ++i)
        if (bulletList[i].get() == &bullet) {
            bulletList[i] = std::move(bulletList.back());
            bulletList.pop_back();
            break;
        }
    engine::Transform* holder = bullet.transform().parent();
    Pool* pool = holder ? holder->gameObject().GetComponent<Pool>() : nullptr;
    if (pool)
        pool->Release(&bullet);
    else
        engine::Object::Destroy(bullet);
}

// ---------------------------------------------------------------- leaving

void BattleFieldSystem::OnLevel(std::function<void()> action) {
    engine::TaskOwnerScope scope(BattleRun::StepOwner(this));
    LevelRoutine(std::move(action)).Forget();
}

// The armies are written before the walk out, because OnClear empties the unit lists at its end. A
// pawn lost on the way out therefore stays in the stored army. The action runs even if no exit
// door was found.
engine::Task<> BattleFieldSystem::LevelRoutine(std::function<void()> action) {
    auto survivors = std::make_shared<PawnArmy>();
    for (auto& p : MyUnits)
        if (PawnUnit* pawn = p.get(); pawn && pawn->IsLiving() && pawn->data) survivors->push_back(pawn->data);
    BattleContext::UpdateBattleData(BattleDataUpdateType::MyArray, MyArrayData(survivors));
    BattleContext::UpdateBattleData(BattleDataUpdateType::EnemyArray, EnemyArrayData(std::make_shared<PawnArmy>()));
    co_await MoveUnitsToExitDoor();
    if (action) action();
}

engine::Task<> BattleFieldSystem::MoveUnitsToExitDoor() {
    DoorType type = BattleContext::CloseDoorType();
    MapControl* map = MapControl::Instance();
    DoorComponent* door = map ? map->FindDoor(type, false) : nullptr;
    if (!door) {
        engine::Log::Error("the room has no exit door of type {}", EnumName(type));
        OnClear();
        co_return;
    }
    map->LetPawnsThroughWalls();
    std::vector<engine::Ref<PawnUnit>> leaving;
    for (auto& p : MyUnits)
        if (PawnUnit* pawn = p.get(); pawn && pawn->IsLiving()) leaving.push_back(p);
    for (auto& p : leaving) {
        PawnUnit* pawn = p.get();
        if (!pawn) continue;
        pawn->doorPosition = &door->transform();
        // Cleared when the pawn passes the door: a pawn still holding it has not gone out.
        pawn->onExitComplete = [] {};
        pawn->ChangeState(UnitState::Leave);
    }
    // A frame wait, not a completion source: it ends with the battlefield even when the pawns never arrive.
    // A pawn that dies or goes away on its way out (a stray shot after the fight) will never pass the door,
    // so it no longer holds up the others.
    auto allOut = engine::WaitUntil([leaving] {
        // The lambda holds its own copy of the references. With nobody to wait for, none_of is
        // true at once.
        return std::none_of(leaving.begin(), leaving.end(), [](const engine::Ref<PawnUnit>& ref) {
            const PawnUnit* pawn = ref.get();
            return pawn && pawn->IsLiving() && pawn->onExitComplete;
        });
    });
    co_await allOut;
    if (MapControl* m = MapControl::Instance()) co_await m->AllDoorsAnimationAsync(false);
    OnClear();
}

// Lists the own pawns that the wait in MoveUnitsToExitDoor is still held up by, using the same
// test. Pawns not yet sent out have an empty onExitComplete too and are skipped. A door distance
// of -1 means no door.
std::string BattleFieldSystem::DescribeStragglers() const {
    std::string out;
    int n = 0;
    for (const auto& ref : MyUnits) {
        const PawnUnit* pawn = ref.get();
        if (!pawn || !pawn->IsLiving() || !pawn->onExitComplete) continue;
        engine::Vec3 at = pawn->transform().position();
        const engine::Transform* door = pawn->doorPosition.get();
        float far = door ? (door->position() - at).magnitude() : -1;
        out += fmt::format("{}{} in state {} at ({:.2f}, {:.2f}), the door {:.2f} away, active {}", n ? "; " : "",
                           pawn->data ? pawn->data->unitName : "?", static_cast<int>(pawn->state), at.x, at.y, far,
                           pawn->gameObject().activeInHierarchy());
        ++n;
    }
    return n ? fmt::format("{} not out: {}", n, out) : "every pawn is out";
}

// Empties the field but keeps it usable: pawn objects are destroyed while unitGroup itself stays,
// and bullets go back to their pools. Nothing is reported to the run, unlike in DiePawn.
void BattleFieldSystem::OnClear() {
    if (engine::Transform* root = unitGroup.get()) engine::DestroyAllChildren(*root);
    MyUnits.clear();
    EnemyUnits.clear();
    bulletList.clear();
    for (auto& [name, pool] : bulletPools_)
        if (Pool* p = pool.get()) p->ReleaseAll();
    MarkListChanged(false);
    MarkListChanged(true);
}

// Destroys the listed pawns without passing through DiePawn, so this method counts no kills and
// reports neither a win nor a defeat. Bullets are left alone.
void BattleFieldSystem::DebugClear() {
    for (bool side : {false, true}) {
        for (auto& p : ListOf(side))
            if (PawnUnit* pawn = p.get()) engine::Object::Destroy(&pawn->gameObject());
        ListOf(side).clear();
        MarkListChanged(side);
    }
}
