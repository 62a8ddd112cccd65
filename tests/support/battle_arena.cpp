/*
 * Assembles a battle scene in code so that tests can place pawns and start a fight without the
 * full game start-up. LoadTables comes first, since the later steps look units up in GameData;
 * Build then creates the services and battle systems, and AddPresentation adds camera, effects and
 * UI where a test needs them. PrepareUnits and AddPawn fill the field, and StartFight switches the
 * battle to Play. The functions share state through singletons and BattleContext rather than
 * through the returned Arena.
 */
#include "tests/support/battle_arena.h"

#include "battle/camera/camera_control.h"
#include "battle/camera/utility_color.h"
#include "battle/context/battle_context.h"
#include "battle/context/battle_item_buff.h"
#include "battle/field/battle_field_system.h"
#include "battle/grid/grid_system.h"
#include "battle/register.h"
#include "battle/run/battle_system.h"
#include "battle/units/pawn_unit.h"
#include "battle/units/unit_types.h"
#include "battle/weather/weather_manager.h"
#include "battle_ui/main/ui_battle_main.h"
#include "battle_ui/register.h"
#include "core/assets/game_assets_manager.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/pools/pool_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/render/sprites.h"
#include "engine/task/task.h"
#include "engine/time/frame_loop.h"
#include "lobby/end/end_system.h"
#include "lobby/levels/level_system.h"
#include "meta/fx/vfx_control.h"
#include "meta/register.h"
#include "ui/register.h"
#include "ui/shell/ui_root.h"
#include "ui/widgets/dynamic_control.h"

namespace battlearena {

namespace {
// Writes an explicit 0 for each listed PropertyStats value, so a unit's entry is complete even
// though no item has changed it.
BattleItemBuff::StatMap ZeroStats() {
    BattleItemBuff::StatMap stats;
    for (const auto& entry : EnumInfo<PropertyStats>::entries) stats[entry.value] = 0;
    return stats;
}
}  // namespace

// The data path is set before the tables load, so persistent data is looked for under saveDir from
// the start. A standard exception while loading is logged and turned into false.
bool LoadTables(const std::string& saveDir) {
    engine::Paths::SetPersistentDataPath(saveDir);
    engine::Sprites::RegisterAssetLoaders();
    try {
        engine::RunSync(GameData::Init(), 30);
    } catch (const std::exception& ex) {
        engine::Log::Error("the tables could not be loaded: {}", ex.what());
        return false;
    }
    return true;
}

// The Arena's pointers do not own anything: the components belong to the "Battle" object and are
// valid only as long as it lives.
Arena Build() {
    Arena a;
    engine::GameObject& services = engine::GameObject::Create("GM");
    services.AddComponent<EventManager>();
    services.AddComponent<PoolManager>().Init();
    // The room map's pieces come from the preload of the view assets; the battle draws its health bars, damage
    // numbers and door bubbles through the battle UI's views.
    battle::RegisterTemplates();
    battle_ui::InstallBattleViews();
    // Waits for the map pieces to load, so they are there before the level and battle systems are
    // initialised.
    engine::RunSync(services.AddComponent<GameAssetsManager>().InitMapObjectAssets(), 30);
    engine::GameObject& levels = engine::GameObject::Create("Levels");
    levels.AddComponent<LevelSystem>().Init();
    engine::GameObject& battle = engine::GameObject::Create("Battle");
    a.battle = &battle.AddComponent<BattleSystem>();
    engine::RunSync(a.battle->Init());
    a.field = &battle.AddComponent<BattleFieldSystem>();
    a.field->Init();
    battle::RegisterTemplates();
    battle.AddComponent<GridSystem>().Init();
    battle.AddComponent<EndSystem>().Init();
    battle.AddComponent<WeatherManager>().Init();
    return a;
}

// The result tells only whether the preload finished; the UI is built either way, so a caller
// should check it before relying on the assets.
bool AddPresentation() {
    CameraControl& camera = CameraControl::BuildRig();
    if (engine::Transform* rig = camera.cameraContainer.get()) rig->gameObject().AddComponent<UtilityColor>();
    ui::RegisterTemplates();
    meta::RegisterTemplates();
    battle_ui::RegisterTemplates();
    engine::GameObject::Create("DynamicControl").AddComponent<DynamicControl>().Init();
    engine::GameObject& services = engine::GameObject::Create("Services");
    services.AddComponent<PoolManager>().Init();
    auto& assets = services.AddComponent<GameAssetsManager>();
    assets.Init();
    // Preloading advances with the frames, so they are stepped here by hand: at most 600 of 1/60
    // s, or 10 s of game time, ending early once everything is loaded.
    for (int i = 0; i < 600 && !assets.isPreloaded(); ++i) engine::Step(1.0f / 60);
    engine::GameObject::Create("VFXControl").AddComponent<VFXControl>().Init();
    UIMain& ui = BuildUIRoot(engine::GameObject::CreateUI("UI"));
    meta::AttachSceneLayers(ui);
    // The battle screen's first page, where the battle mode would show it.
    if (engine::Transform* group = ui.transform().Find(UIMain::kGroupMode))
        BuildUIBattleMain(engine::GameObject::CreateUI("UIBattleMain", group));
    return assets.isPreloaded();
}

// Needs BattleContext::battleItemBuff to be set. Own units go into buffDict and enemies into
// enemyDebuffDict, so a name in both lists gets an entry in each. Naming a unit again resets its
// stats to zero.
void PrepareUnits(const std::vector<std::string>& own, const std::vector<std::string>& enemy) {
    auto& buff = *BattleContext::battleItemBuff;
    for (const auto& name : own) buff.buffDict[name] = ZeroStats();
    for (const auto& name : enemy) buff.enemyDebuffDict[name] = ZeroStats();
    ++buff.version;  // pawns re-read their entries
}

// Returns null when there is no battle field or the tables do not know the unit. The pointer does
// not own the pawn.
PawnUnit* AddPawn(const std::string& unitName, int stage, int level, bool isEnemy, engine::Vec3 position) {
    BattleFieldSystem* field = BattleFieldSystem::Instance();
    if (!field) return nullptr;
    auto it = GameData::AllUnit().find(unitName);
    if (it == GameData::AllUnit().end()) return nullptr;
    // The prefab is cached under the name for this stage, and the wait ensures it is loaded before
    // the pawn is added.
    engine::RunSync(field->LoadAndCachePrefabAsync(UnitNames::Staged(unitName, stage)));
    auto record = std::make_shared<BattlePawnData>();
    record->unitArgs = it->second;
    record->unitName = unitName;
    record->stage = stage;
    record->lv = level;
    // The pawn gets a BuffList object of its own, whereas unitArgs refers to the table's entry.
    record->buffList = std::make_shared<BuffList>(it->second->GetBuffList());
    engine::Ref<PawnUnit> pawn = engine::RunSync(field->OnAddPawn(position, record, isEnemy));
    return pawn.get();
}

// Does nothing without a BattleSystem. It only changes the state; the caller steps the frames in
// which the fight plays out.
void StartFight() {
    BattleSystem* battle = BattleSystem::Instance();
    if (!battle) return;
    battle->fsm.ChangeState(BattleState::Play);
}

}  // namespace battlearena
