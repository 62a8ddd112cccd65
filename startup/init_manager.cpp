/*
 * Brings the game up in stages: a preset beside the page manager, then the basic set-up, the game
 * systems and the hand-over to Game. The stages are coroutines tied to this component, which a
 * wait or an event handler may outlive, so they hold a Ref to it and test that before going on.
 * Progress and failures go out as loading events; a failure in a stage other than the preset stops
 * the chain. Two tables fix the order in which services and systems start. A second chain, through
 * the server, leads into the same game-system stage.
 */
#include "startup/init_manager.h"

#include <stdexcept>

#include "battle/field/battle_field_system.h"
#include "battle/grid/grid_system.h"
#include "battle/run/battle_system.h"
#include "battle/weather/weather_manager.h"
#include "battle_ui/input/battle_input_control.h"
#include "competition/leaderboard/leaderboard_system.h"
#include "competition/match/match_system.h"
#include "competition/profile/profile_system.h"
#include "competition/rank/rank_system.h"
#include "core/acting/acting_system.h"
#include "core/assets/asset_provider.h"
#include "core/assets/game_assets_manager.h"
#include "core/data/csv_loader.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/events/loading_events.h"
#include "core/flow/game.h"
#include "core/flow/game_flags.h"
#include "core/locale/languages.h"
#include "core/locale/localization.h"
#include "core/pools/pool_manager.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "lobby/awards/award_system.h"
#include "lobby/cards/card_system.h"
#include "lobby/cards/open_card_system.h"
#include "lobby/chests/chest_system.h"
#include "lobby/end/end_system.h"
#include "lobby/features/feature_system.h"
#include "lobby/home/lobby_system.h"
#include "lobby/input/input_control.h"
#include "lobby/levels/level_system.h"
#include "lobby/shop/shop_system.h"
#include "lobby/talents/talent_system.h"
#include "lobby/towers/tower_system.h"
#include "lobby/upgrades/upgrade_system.h"
#include "meta/audio/audio_control.h"
#include "meta/fx/vfx_control.h"
#include "meta/items/item_system.h"
#include "meta/popups/message_manager.h"
#include "meta/popups/popup_manager.h"
#include "meta/rate/rate_manager.h"
#include "meta/rewards/reward_system.h"
#include "meta/settings/setting_manager.h"
#include "meta/time/time_manager.h"
#include "meta/tips/tip_manager.h"
#include "services/ads/ads_manager.h"
#include "services/cloud/cloud_control.h"
#include "services/cloud/config_manager.h"
#include "services/cloud/token_manager.h"
#include "services/sdk/hub/brisk_quill_behaviour.h"
#include "services/analytics/sdk_control.h"
#include "ui/shell/header_control.h"
#include "ui/shell/ui_landing.h"
#include "ui/shell/ui_main.h"
#include "ui/widgets/dynamic_control.h"

namespace {
/// A stage's code touches its component only while it is alive: it may be destroyed by any handler of a
/// progress event or between two frames.
void EnsureAlive(const engine::Ref<InitManager>& self) {
    // Unwinds the routine as a cancellation, which the stage handlers log as a stop and do not
    // report as a failure.
    if (!self) throw engine::OperationCanceled();
}

// Takes a Ref, so an object destroyed during an earlier wait shows up as null and fails by name,
// where a plain reference would dangle.
engine::GameObject& Require(const engine::Ref<engine::GameObject>& object, const char* what) {
    if (!object) throw std::runtime_error(fmt::format("the {} object was destroyed during the start-up", what));
    return *object;
}

// The address is taken by value because it is read again after the wait, when the caller's text
// may be gone.
engine::Task<std::shared_ptr<const engine::Template>> RequireTemplate(std::string address) {
    std::shared_ptr<const engine::Template> templ = co_await AssetProvider::GetPrefabAsync(address);
    if (!templ) throw std::runtime_error(fmt::format("no template at '{}'", address));
    co_return templ;
}

// Fails with the object's name, so a template that lacks its controller ends the preset with a
// readable message.
template <class T>
T& RequireComponent(engine::GameObject& object) {
    T* component = object.GetComponent<T>();
    if (!component) throw std::runtime_error(fmt::format("'{}' has no controller component", object.name()));
    return *component;
}


// ---- the rows of the start-up: one per service or system, in the order they start ----
// A row's step adds its component to the holder object and starts it: Added only adds, Inited calls Init,
// Awaited waits for an asynchronous Init, Started starts one without waiting for it.
using AddStep = engine::Task<> (*)(engine::GameObject&);

// Has nothing to wait for and is a coroutine only to fit AddStep.
template <class T>
engine::Task<> Added(engine::GameObject& holder) {
    holder.AddComponent<T>();
    co_return;
}

// An exception from Init travels through the awaited step to the stage that runs the table.
template <class T>
engine::Task<> Inited(engine::GameObject& holder) {
    holder.AddComponent<T>().Init();
    co_return;
}

// The next row begins only when this Init has finished, so later rows can build on its result.
template <class T>
engine::Task<> Awaited(engine::GameObject& holder) {
    co_await holder.AddComponent<T>().Init();
}

template <class T>
engine::Task<> Started(engine::GameObject& holder) {
    T& component = holder.AddComponent<T>();
    // The task belongs to the component it initialises and not to InitManager, so its waits end
    // with that component.
    engine::TaskOwnerScope scope(&component);
    // The next row begins while this Init may still be running; later rows must not count on it
    // being done.
    component.Init().Forget();
    co_return;
}

// `add` must be set in every row: OnSetupBasic calls it without a test, unlike the loop over the
// game systems.
struct ServiceRow {
    const char* name;
    AddStep add;
};

/// The services of the basic set-up, on the "Services" object, after the tables and the save.
const ServiceRow kBasicServices[] = {
    {"GameAssetsManager", &Inited<GameAssetsManager>},
    {"TimeManager", &Inited<TimeManager>},
    {"MessageManager", &Inited<MessageManager>},
    {"PopupManager", &Inited<PopupManager>},
    {"TipManager", &Inited<TipManager>},
    {"ConfigManager", &Added<ConfigManager>},
    {"AdsManager", &Inited<AdsManager>},
    {"PoolManager", &Inited<PoolManager>},
    {"RateManager", &Inited<RateManager>},
    {"SettingManager", &Inited<SettingManager>},
    {"TokenManager", &Inited<TokenManager>},
    {"BriskQuillBehaviour", &Inited<BriskQuillBehaviour>},
};

enum class Holder { Systems, Battle };

struct SystemRow {
    /// Raised before the row's step when above 0; a row may only raise progress.
    float progress = 0;
    Holder holder = Holder::Systems;
    const char* name = nullptr;
    AddStep add = nullptr;
};

/// The game systems, on the "Systems" object and the "Battle" object (made by its first row).
const SystemRow kGameSystems[] = {
    {0.4f, Holder::Systems, "ActingSystem", &Started<ActingSystem>},
    {0, Holder::Systems, "ItemSystem", &Inited<ItemSystem>},
    {0, Holder::Systems, "RewardSystem", &Inited<RewardSystem>},
    {0, Holder::Systems, "ChestSystem", &Inited<ChestSystem>},
    {0, Holder::Systems, "MatchSystem", &Inited<MatchSystem>},
    {0, Holder::Systems, "LevelSystem", &Inited<LevelSystem>},
    {0, Holder::Systems, "ProfileSystem", &Inited<ProfileSystem>},
    {0.5f, Holder::Systems, "OpenCardSystem", &Added<OpenCardSystem>},
    {0, Holder::Systems, "RankSystem", &Inited<RankSystem>},
    {0, Holder::Systems, "AwardSystem", &Added<AwardSystem>},
    {0.6f, Holder::Battle, "BattleSystem", &Awaited<BattleSystem>},
    {0, Holder::Battle, "BattleFieldSystem", &Inited<BattleFieldSystem>},
    {0, Holder::Battle, "GridSystem", &Inited<GridSystem>},
    {0, Holder::Battle, "EndSystem", &Inited<EndSystem>},
    {0, Holder::Battle, "WeatherManager", &Inited<WeatherManager>},
    {0.7f, Holder::Systems, "ShopSystem", &Awaited<ShopSystem>},
    {0, Holder::Systems, "TalentSystem", &Awaited<TalentSystem>},
    {0, Holder::Systems, "LobbySystem", &Awaited<LobbySystem>},
    {0, Holder::Systems, "CardSystem", &Awaited<CardSystem>},
    {0, Holder::Systems, "LeaderboardSystem", &Awaited<LeaderboardSystem>},
    // The feature buttons' services: the upgrade page is created here, so its button never finds it
    // missing; the tower button shows a tip and needs no page; the feature unlocks stay dormant.
    {0, Holder::Systems, "UpgradeSystem", &Awaited<UpgradeSystem>},
    {0, Holder::Systems, "TowerSystem", &Added<TowerSystem>},
    {0, Holder::Systems, "FeatureSystem", &Added<FeatureSystem>},
};
}  // namespace

// Pairs time with the frame count, so that a stage of many short frames can be told from one with
// a few long ones.
InitManager::StageClock InitManager::Now() {
    return {engine::Time::unscaledTimeAsDouble(), engine::Time::frameCount()};
}

// Stores the differences of both clocks: a stage begun at 2.0 s in frame 100 and ended at 3.5 s in
// frame 160 gives 1.5 s and 60 frames.
void InitManager::RecordStage(std::string_view stage, StageClock since) {
    StageClock now = Now();
    StageTiming timing{std::string(stage), now.start - since.start, now.startFrame - since.startFrame};
    // Logged before the move below, which takes the name out of `timing`.
    engine::Log::Info("start-up stage '{}' took {:.3f} s ({} frames)", timing.stage, timing.seconds, timing.frames);
    stageTimings_.push_back(std::move(timing));
}

// Handlers run inside this call and one may destroy the component, so a caller that goes on must
// test its Ref afterwards.
void InitManager::RaiseProgress(float progress) {
    LoadingProgressArgs args;
    args.currentProgress = progress;
    EventManager::TriggerEvent(LoadingEvents::EVENT_LOADING_REFRESH_UI, &args);
}

// Needs a live component, so the stages test their Ref before calling it. The flag, the message
// and the log line come before the event: a handler finds the failure already recorded, and it
// stays recorded even if the event throws.
void InitManager::ReportFailure(std::string_view stage, std::string_view message) {
    failed_ = true;
    failureMessage_ = fmt::format("{}: {}", stage, message);
    engine::Log::Error("start-up failed in {}: {}", stage, message);
    LoadingFailedArgs args;
    args.stage = std::string(stage);
    args.message = std::string(message);
    // The stages call this from their catch blocks, where a second exception would escape into a
    // task that nobody awaits.
    try {
        EventManager::TriggerEvent(LoadingEvents::EVENT_LOADING_FAILED_UI, &args);
    } catch (const std::exception& ex) {
        engine::Log::Error("announcing the start-up failure threw: {}", ex.what());
    }
}

void InitManager::OnDestroy() {
    if (cancellationTokenSource) {
        // Cancelling comes before the reset, so that a wait holding the token is told.
        // GameSystemRoutine reads the null pointer left behind as cancelled too.
        cancellationTokenSource->Cancel();
        cancellationTokenSource.reset();
    }
}

// ---------------------------------------------------------------- Init

void InitManager::Init() {
    // The stages' waits belong to this component: destroying it ends them.
    engine::TaskOwnerScope scope(this);
    // Nobody awaits the routine, so it has to catch its own exceptions.
    InitRoutine().Forget();
}

engine::Task<> InitManager::InitRoutine() {
    // Turns null when the component is destroyed, while `this` would dangle after a wait.
    engine::Ref<InitManager> self = this;
    // Not awaited: the preset gets going first and then continues beside this routine, so the
    // stages below cannot assume that its controllers exist.
    OnPreset();
    // Changes as the routine moves on, so that the handlers below name the right stage. They also
    // serve OnSetupBasic, which is awaited here and has no handlers of its own.
    const char* stage = "page manager";
    try {
        StageClock clock = Now();
        // The shell's pages show texts from their first frame: the player's language comes first.
        co_await Localization::Load(Languages::GetLanguageCode());
        EnsureAlive(self);
        UIMain* ui = UIMain::Instance();
        if (!ui) throw std::runtime_error("the scene has no page manager");
        co_await ui->Init();
        EnsureAlive(self);
        // Looked up again, since the page manager may have been destroyed while its Init was
        // awaited and the old pointer would dangle.
        ui = UIMain::Instance();
        if (!ui) throw std::runtime_error("the page manager was destroyed");
        co_await ui->OpenUI(UILanding::kPageName, UIPageType::Overlay, {});
        EnsureAlive(self);
        RecordStage(stage, clock);
        stage = "basic set-up";
        co_await OnSetupBasic();
    } catch (const engine::OperationCanceled&) {
        engine::Log::Info("start-up stopped during {}", stage);
    } catch (const std::exception& ex) {
        // With the component gone there is no object left to hold the failure or raise its event,
        // so only the log gets it.
        if (self)
            self->ReportFailure(stage, ex.what());
        else
            engine::Log::Error("start-up failed in {}: {}", stage, ex.what());
    }
}

// ---------------------------------------------------------------- preset

void InitManager::OnPreset() {
    engine::TaskOwnerScope scope(this);
    // Errors stay inside the routine, so InitRoutine does not learn whether the preset succeeded.
    PresetRoutine().Forget();
}

engine::Task<> InitManager::PresetRoutine() {
    engine::Ref<InitManager> self = this;
    StageClock clock = Now();
    // A failure here ends the preset only: the controllers after it are missing and the other stages go on.
    try {
        engine::GameObject::Create("DynamicControl").AddComponent<DynamicControl>().Init();

        // A missing audio template throws here, and then the input and effects controllers are not
        // made either, since the steps share one try block.
        std::shared_ptr<const engine::Template> audioTemplate = co_await RequireTemplate(AudioControl::kTemplateAddress);
        engine::GameObject& audio = engine::Instantiate(*audioTemplate);
        audio.SetName("AudioControl");
        RequireComponent<AudioControl>(audio).Init();

        std::shared_ptr<const engine::Template> inputTemplate = co_await RequireTemplate(InputControl::kTemplateAddress);
        engine::GameObject& input = engine::Instantiate(*inputTemplate);
        input.SetName("InputControl");
        RequireComponent<InputControl>(input).Init();
        // Shares the object with InputControl and is added in code, so the template need not carry
        // it.
        input.AddComponent<BattleInputControl>().Init();

        engine::GameObject::Create("VFXControl").AddComponent<VFXControl>().Init();
        // Only the timing needs the component, so only this line is guarded.
        if (self) self->RecordStage("preset", clock);
    } catch (const std::exception& ex) {
        engine::Log::Error("preset stopped: {}", ex.what());
    }
    co_return;
}

// ---------------------------------------------------------------- basic set-up

engine::Task<> InitManager::OnSetupBasic() {
    // Exceptions leave this routine and reach InitRoutine, which reports them as "basic set-up".
    engine::Ref<InitManager> self = this;
    StageClock clock = Now();
    engine::Log::Info("basic set-up");
    co_await engine::Delay(waitTime);
    EnsureAlive(self);
    RaiseProgress(0.1f);
    // Tests again although the line before the event did so: the progress handlers have run in
    // between.
    EnsureAlive(self);

    engine::GameObject::Create("CSVLoader").AddComponent<CSVLoader>();
    // Awaited, so that neither the flags nor the services start while GameData is still loading.
    co_await GameData::Init();
    EnsureAlive(self);
    GameFlags::Init();
    co_await engine::Delay(waitTime);
    EnsureAlive(self);
    RaiseProgress(0.2f);
    EnsureAlive(self);

    engine::GameObject& services = engine::GameObject::Create("Services");
    // Kept as a Ref, and looked up through Require for each row, because the object may be
    // destroyed while a row is awaited.
    servicesObject = &services;
    for (const ServiceRow& row : kBasicServices) {
        // Rows run strictly one after the other. One that throws ends the set-up: the rows after
        // it are not added and the game systems do not start.
        co_await row.add(Require(servicesObject, "services"));
        EnsureAlive(self);
    }

    RaiseProgress(0.3f);
    EnsureAlive(self);
    // Recorded before the next stage is set off, so its time holds the two waits, the tables and
    // the services but nothing of the game systems.
    RecordStage("basic set-up", clock);
    // Not awaited: the next stage catches its own exceptions and reports them under its own name.
    OnSetupGameSystem();
}

// ---------------------------------------------------------------- game systems

void InitManager::OnSetupGameSystem() {
    // Both the basic set-up and a passed version check of the server chain lead here. Each call is
    // a full run with new holder objects, so a start-up must take one way or the other.
    engine::TaskOwnerScope scope(this);
    GameSystemRoutine().Forget();
}

engine::Task<> InitManager::GameSystemRoutine() {
    engine::Ref<InitManager> self = this;
    StageClock clock = Now();
    try {
        engine::Log::Info("setting up the game systems");
        // Replaces the source of an earlier run. Just the wait below watches the token; the rows
        // are not given it, so a later cancellation is noticed after the header's set-up.
        cancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
        engine::CancellationToken token = cancellationTokenSource->Token();
        try {
            co_await engine::Delay(waitTime, token);
        } catch (const engine::OperationCanceled&) {
            // Nothing has been built yet at this point, so the routine can simply return.
            engine::Log::Info("game-system set-up cancelled before it began");
            co_return;
        }
        EnsureAlive(self);
        if (token.IsCancellationRequested()) co_return;

        engine::GameObject& systems = engine::GameObject::Create("Systems");
        systemsObject = &systems;
        bool battleMade = false;
        for (const SystemRow& row : kGameSystems) {
            // Zero leaves the bar where it is. The values rise down the table from 0.4 to 0.7,
            // between the 0.3 that ends the basic set-up and the 0.8 after the loop; a new row
            // should keep that order.
            if (row.progress > 0) {
                RaiseProgress(row.progress);
                EnsureAlive(self);
            }
            if (!row.add) continue;
            // The flag, and not the Ref, tells whether the object was made: if it is destroyed
            // later, Require fails by name instead of a second, half-filled Battle object
            // appearing.
            if (row.holder == Holder::Battle && !battleMade) {
                battleObject = &engine::GameObject::Create("Battle");
                battleMade = true;
            }
            co_await row.add(row.holder == Holder::Battle ? Require(battleObject, "battle")
                                                          : Require(systemsObject, "systems"));
            EnsureAlive(self);
        }

        RaiseProgress(0.8f);
        EnsureAlive(self);
        // Comes after the loop, when the component of every row has been added; ActingSystem,
        // which is not awaited, may still be in its Init.
        HeaderControl::Init();

        // The header's handlers may have ended the start-up (the component destroyed, or its source cancelled).
        if (!self || !self->cancellationTokenSource || self->cancellationTokenSource->IsCancellationRequested()) {
            // Reached with the systems already built: they stay in the scene, but the last stage
            // does not start and the game is not begun.
            engine::Log::Info("game-system set-up done, but the start-up was cancelled");
            co_return;
        }
        RecordStage("game systems", clock);
        // Starts the last stage without waiting for it; that stage handles its own failures.
        OnDoneInit();
        // Drops just the Refs that the loop needed; the objects live on in the scene.
        systemsObject.reset();
        battleObject.reset();
    } catch (const engine::OperationCanceled&) {
        engine::Log::Info("game-system set-up stopped: the start-up was cancelled");
    } catch (const std::exception& ex) {
        if (self)
            self->ReportFailure("game systems", ex.what());
        else
            engine::Log::Error("start-up failed in game systems: {}", ex.what());
    }
}

// ---------------------------------------------------------------- done

void InitManager::OnDoneInit() {
    engine::TaskOwnerScope scope(this);
    DoneRoutine().Forget();
}

// Hands over to Game and then closes the loading display, in that order, so the game's first page
// can build up before the close event goes out.
engine::Task<> InitManager::DoneRoutine() {
    engine::Ref<InitManager> self = this;
    StageClock clock = Now();
    try {
        co_await engine::Delay(waitTime);
        EnsureAlive(self);
        engine::Log::Info("start-up done");
        RaiseProgress(1.0f);
        EnsureAlive(self);
        // A missing Game is a failure and not a warning, since the loading display would otherwise
        // close with no game behind it.
        if (Game* game = Game::Instance())
            game->OnStartGame();
        else
            throw std::runtime_error("the scene has no Game to start");
        // Starting the game runs the flow's code, which may have destroyed the component.
        EnsureAlive(self);
        // Gives the started game a little longer than the usual wait: with waitTime at 0.5 the
        // close event follows after 0.75 s.
        co_await engine::Delay(waitTime + 0.25f);
        EnsureAlive(self);
        EventManager::TriggerEvent(LoadingEvents::EVENT_LOADING_CLOSE_UI, LoadingProgressArgs{});
        EnsureAlive(self);
        RecordStage("done", clock);
    } catch (const engine::OperationCanceled&) {
        engine::Log::Info("start-up stopped before it was done");
    } catch (const std::exception& ex) {
        if (self)
            self->ReportFailure("done", ex.what());
        else
            engine::Log::Error("start-up failed in done: {}", ex.what());
    }
}

// ---------------------------------------------------------------- the server chain (dormant)

void InitManager::OnSetupServer() {
    // The chain runs from the cloud service to the SDK, the server time, the version check and
    // then the game systems. Its callbacks hold the Ref and not `this`, because an answer may come
    // after the component is gone.
    engine::Ref<InitManager> self = this;
    auto& cloud = engine::GameObject::Create("CloudControl").AddComponent<CloudControl>();
    cloud.Init(
        [self] {
            if (self) self->OnInitSDK();
        },
        [self] {
            if (self) self->OnNetError();
        },
        [self] {
            if (self) self->OnTimeout();
        });
}

void InitManager::OnLoginSucceed() { OnInitSDK(); }

void InitManager::OnInitSDK() {
    engine::TaskOwnerScope scope(this);
    InitSDKRoutine().Forget();
}

engine::Task<> InitManager::InitSDKRoutine() {
    engine::Ref<InitManager> self = this;
    auto& sdk = engine::GameObject::Create("SDKControl").AddComponent<SDKControl>();
    // The chain goes on from this callback and not from the end of the wait; the code after the
    // wait only raises progress.
    co_await sdk.Init([self] {
        if (self) self->OnInitTime();
    });
    EnsureAlive(self);
    RaiseProgress(0.15f);
}

void InitManager::OnInitTime() {
    engine::TaskOwnerScope scope(this);
    InitTimeRoutine().Forget();
}

engine::Task<> InitManager::InitTimeRoutine() {
    engine::Ref<InitManager> self = this;
    // As with the SDK, the next step hangs on the callback: success leads to the version check,
    // failure to the network error.
    co_await OnGetNetTime(
        [self] {
            if (self) self->OnCheckVersion();
        },
        [self] {
            if (self) self->OnNetError();
        });
    EnsureAlive(self);
    RaiseProgress(0.18f);
}

// The callbacks are taken by value and copied into the lambdas, so they last as long as the
// request; either may be empty. Without a time service the failure path runs at once.
engine::Task<> InitManager::OnGetNetTime(std::function<void()> onSuccess, std::function<void()> onFailure) {
    TimeManager* time = TimeManager::Instance();
    if (!time) {
        engine::Log::Error("server time: no time service");
        if (onFailure) onFailure();
        co_return;
    }
    // The answer may find the time service destroyed; the date check is then skipped, but
    // onSuccess still runs. Otherwise the date check comes first, so the next step starts after
    // it.
    engine::Ref<TimeManager> clock = time;
    co_await time->GetNetTime(
        [clock, onSuccess](int64_t) {
            if (clock) GameData::CheckDateTime(*clock);
            if (onSuccess) onSuccess();
        },
        [onFailure] {
            if (onFailure) onFailure();
            engine::Log::Warning("server time request failed");
        });
}

void InitManager::OnCheckVersion() {
    ConfigManager* config = ConfigManager::Instance();
    if (!config) {
        engine::Log::Warning("ConfigManager does not exist; version check skipped");
        // Without the service the chain ends as a network error, and the game systems are not set
        // up from here.
        OnNetError();
        return;
    }
    engine::Ref<InitManager> self = this;
    config->CheckLatestVersion(
        [self] {
            if (!self) return;
            engine::Log::Info("version check passed");
            self->RaiseProgress(0.2f);
            // Tested a second time because a handler of the progress event just raised may have
            // destroyed the component.
            if (self) self->OnSetupGameSystem();
        },
        [] {
            // Touches nothing of this component, so it needs no Ref.
            if (auto* messages = MessageManager::Instance()) messages->CloseLoading();
        },
        [self] {
            if (self) self->OnNetError();
        });
}

void InitManager::OnNetError() {
    // The callback passed along is empty, so the chain is not taken up again from here.
    if (auto* messages = MessageManager::Instance())
        messages->OnTimeout([] {});
    else
        engine::Log::Warning("MessageManager does not exist; the network error is not shown");
}

// A timeout and a network error of the cloud service end in the same message.
void InitManager::OnTimeout() { OnNetError(); }
