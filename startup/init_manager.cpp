#include "startup/init_manager.h"

#include <stdexcept>

#include "battle/field/battle_field_system.h"
#include "battle/run/battle_system.h"
#include "battle/grid/grid_system.h"
#include "battle/weather/weather_manager.h"
#include "battle_ui/input/battle_input_control.h"
#include "competition/leaderboard/leaderboard_system.h"
#include "competition/match/match_system.h"
#include "competition/profile/profile_system.h"
#include "competition/rank/rank_system.h"
#include "core/acting/acting_system.h"
#include "core/data/csv_loader.h"
#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "core/assets/game_assets_manager.h"
#include "core/data/game_data.h"
#include "core/flow/game_flags.h"
#include "core/events/loading_events.h"
#include "core/pools/pool_manager.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "lobby/awards/award_system.h"
#include "lobby/cards/card_system.h"
#include "lobby/chests/chest_system.h"
#include "lobby/end/end_system.h"
#include "lobby/levels/level_system.h"
#include "lobby/home/lobby_system.h"
#include "lobby/cards/open_card_system.h"
#include "lobby/talents/talent_system.h"
#include "services/ads/ads_manager.h"
#include "services/cloud/cloud_control.h"
#include "services/cloud/config_manager.h"
#include "services/sdk/sdk_control.h"
#include "services/cloud/token_manager.h"
#include "ui/audio/audio_control.h"
#include "ui/widgets/dynamic_control.h"
#include "ui/shell/header_control.h"
#include "ui/input/input_control.h"
#include "ui/items/item_system.h"
#include "ui/popups/message_manager.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/rate_manager.h"
#include "ui/rewards/reward_system.h"
#include "ui/settings/setting_manager.h"
#include "ui/shop/shop_system.h"
#include "ui/time/time_manager.h"
#include "ui/tips/tip_manager.h"
#include "ui/shell/ui_landing.h"
#include "ui/shell/ui_main.h"
#include "ui/fx/vfx_control.h"

namespace {
/// A stage's code touches its component only while it is alive: it may be destroyed by any handler of a
/// progress event or between two frames.
void EnsureAlive(const engine::Ref<InitManager>& self) {
    if (!self) throw engine::OperationCanceled();
}

engine::GameObject& Require(const engine::Ref<engine::GameObject>& object, const char* what) {
    if (!object) throw std::runtime_error(fmt::format("the {} object was destroyed during the start-up", what));
    return *object;
}

const engine::Template& RequireTemplate(std::string_view address) {
    // TODO(assets): load through the asset provider by address and await it.
    const engine::Template* templ = engine::Templates::Find(address);
    if (!templ) throw std::runtime_error(fmt::format("no template at '{}'", address));
    return *templ;
}

template <class T>
T& RequireComponent(engine::GameObject& object) {
    T* component = object.GetComponent<T>();
    if (!component) throw std::runtime_error(fmt::format("'{}' has no controller component", object.name()));
    return *component;
}

template <class T>
T& AddAndInit(engine::GameObject& object) {
    T& component = object.AddComponent<T>();
    component.Init();
    return component;
}
}  // namespace

InitManager::StageClock InitManager::Now() {
    return {engine::Time::unscaledTimeAsDouble(), engine::Time::frameCount()};
}

void InitManager::RecordStage(std::string_view stage, StageClock since) {
    StageClock now = Now();
    StageTiming timing{std::string(stage), now.start - since.start, now.startFrame - since.startFrame};
    engine::Log::Info("start-up stage '{}' took {:.3f} s ({} frames)", timing.stage, timing.seconds, timing.frames);
    stageTimings_.push_back(std::move(timing));
}

void InitManager::RaiseProgress(float progress) {
    LoadingProgressArgs args;
    args.currentProgress = progress;
    EventManager::TriggerEvent(LoadingEvents::EVENT_LOADING_REFRESH_UI, &args);
}

void InitManager::ReportFailure(std::string_view stage, std::string_view message) {
    failed_ = true;
    failureMessage_ = fmt::format("{}: {}", stage, message);
    engine::Log::Error("start-up failed in {}: {}", stage, message);
    LoadingFailedArgs args;
    args.stage = std::string(stage);
    args.message = std::string(message);
    try {
        EventManager::TriggerEvent(LoadingEvents::EVENT_LOADING_FAILED_UI, &args);
    } catch (const std::exception& ex) {
        engine::Log::Error("announcing the start-up failure threw: {}", ex.what());
    }
}

void InitManager::OnDestroy() {
    if (cancellationTokenSource) {
        cancellationTokenSource->Cancel();
        cancellationTokenSource.reset();
    }
}

// ---------------------------------------------------------------- Init

void InitManager::Init() {
    // The stages' waits belong to this component: destroying it ends them.
    engine::TaskOwnerScope scope(this);
    InitRoutine().Forget();
}

engine::Task<> InitManager::InitRoutine() {
    engine::Ref<InitManager> self = this;
    OnPreset();
    const char* stage = "page manager";
    try {
        StageClock clock = Now();
        UIMain* ui = UIMain::Instance();
        if (!ui) throw std::runtime_error("the scene has no page manager");
        co_await ui->Init();
        EnsureAlive(self);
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
        if (self)
            self->ReportFailure(stage, ex.what());
        else
            engine::Log::Error("start-up failed in {}: {}", stage, ex.what());
    }
}

// ---------------------------------------------------------------- preset

void InitManager::OnPreset() {
    engine::TaskOwnerScope scope(this);
    PresetRoutine().Forget();
}

engine::Task<> InitManager::PresetRoutine() {
    engine::Ref<InitManager> self = this;
    StageClock clock = Now();
    // A failure here ends the preset only: the controllers after it are missing and the other stages go on.
    try {
        engine::GameObject::Create("DynamicControl").AddComponent<DynamicControl>().Init();

        engine::GameObject& audio = engine::Instantiate(RequireTemplate(AudioControl::kTemplateAddress));
        audio.SetName("AudioControl");
        RequireComponent<AudioControl>(audio).Init();

        engine::GameObject& input = engine::Instantiate(RequireTemplate(InputControl::kTemplateAddress));
        input.SetName("InputControl");
        RequireComponent<InputControl>(input).Init();
        AddAndInit<BattleInputControl>(input);

        engine::GameObject::Create("VFXControl").AddComponent<VFXControl>().Init();
        if (self) self->RecordStage("preset", clock);
    } catch (const std::exception& ex) {
        engine::Log::Error("preset stopped: {}", ex.what());
    }
    co_return;
}

// ---------------------------------------------------------------- basic set-up

engine::Task<> InitManager::OnSetupBasic() {
    engine::Ref<InitManager> self = this;
    StageClock clock = Now();
    engine::Log::Info("basic set-up");
    co_await engine::Delay(waitTime);
    EnsureAlive(self);
    RaiseProgress(0.1f);
    EnsureAlive(self);

    engine::GameObject::Create("CSVLoader").AddComponent<CSVLoader>();
    co_await GameData::Init();
    EnsureAlive(self);
    GameFlags::Init();
    co_await engine::Delay(waitTime);
    EnsureAlive(self);
    RaiseProgress(0.2f);
    EnsureAlive(self);

    engine::GameObject& services = engine::GameObject::Create("Services");
    servicesObject = &services;
    AddAndInit<GameAssetsManager>(services);
    AddAndInit<TimeManager>(services);
    AddAndInit<MessageManager>(services);
    AddAndInit<PopupManager>(services);
    AddAndInit<TipManager>(services);
    services.AddComponent<ConfigManager>();
    AddAndInit<AdsManager>(services);
    AddAndInit<PoolManager>(services);
    AddAndInit<RateManager>(services);
    AddAndInit<SettingManager>(services);
    AddAndInit<TokenManager>(services);

    RaiseProgress(0.3f);
    EnsureAlive(self);
    RecordStage("basic set-up", clock);
    OnSetupGameSystem();
}

// ---------------------------------------------------------------- game systems

void InitManager::OnSetupGameSystem() {
    engine::TaskOwnerScope scope(this);
    GameSystemRoutine().Forget();
}

engine::Task<> InitManager::GameSystemRoutine() {
    engine::Ref<InitManager> self = this;
    StageClock clock = Now();
    try {
        engine::Log::Info("setting up the game systems");
        cancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
        engine::CancellationToken token = cancellationTokenSource->Token();
        try {
            co_await engine::Delay(waitTime, token);
        } catch (const engine::OperationCanceled&) {
            engine::Log::Info("game-system set-up cancelled before it began");
            co_return;
        }
        EnsureAlive(self);
        if (token.IsCancellationRequested()) co_return;

        RaiseProgress(0.4f);
        EnsureAlive(self);
        engine::GameObject& systems = engine::GameObject::Create("Systems");
        systemsObject = &systems;
        {
            ActingSystem& acting = systems.AddComponent<ActingSystem>();
            engine::TaskOwnerScope actingScope(&acting);
            acting.Init().Forget();
        }
        AddAndInit<ItemSystem>(systems);
        AddAndInit<RewardSystem>(systems);
        AddAndInit<ChestSystem>(systems);
        AddAndInit<MatchSystem>(systems);
        AddAndInit<LevelSystem>(systems);
        AddAndInit<ProfileSystem>(systems);

        RaiseProgress(0.5f);
        EnsureAlive(self);
        Require(systemsObject, "systems").AddComponent<OpenCardSystem>();
        AddAndInit<RankSystem>(Require(systemsObject, "systems"));
        Require(systemsObject, "systems").AddComponent<AwardSystem>();

        RaiseProgress(0.6f);
        EnsureAlive(self);
        engine::GameObject& battle = engine::GameObject::Create("Battle");
        battleObject = &battle;
        co_await battle.AddComponent<BattleSystem>().Init();
        EnsureAlive(self);
        engine::GameObject& battleNow = Require(battleObject, "battle");
        AddAndInit<BattleFieldSystem>(battleNow);
        AddAndInit<GridSystem>(battleNow);
        AddAndInit<EndSystem>(battleNow);
        AddAndInit<WeatherManager>(battleNow);

        RaiseProgress(0.7f);
        EnsureAlive(self);
        co_await Require(systemsObject, "systems").AddComponent<ShopSystem>().Init();
        EnsureAlive(self);
        co_await Require(systemsObject, "systems").AddComponent<TalentSystem>().Init();
        EnsureAlive(self);
        co_await Require(systemsObject, "systems").AddComponent<LobbySystem>().Init();
        EnsureAlive(self);
        co_await Require(systemsObject, "systems").AddComponent<CardSystem>().Init();
        EnsureAlive(self);
        co_await Require(systemsObject, "systems").AddComponent<LeaderboardSystem>().Init();
        EnsureAlive(self);

        RaiseProgress(0.8f);
        EnsureAlive(self);
        HeaderControl::Init();

        // The header's handlers may have ended the start-up (the component destroyed, or its source cancelled).
        if (!self || !self->cancellationTokenSource || self->cancellationTokenSource->IsCancellationRequested()) {
            engine::Log::Info("game-system set-up done, but the start-up was cancelled");
            co_return;
        }
        RecordStage("game systems", clock);
        OnDoneInit();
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

engine::Task<> InitManager::DoneRoutine() {
    engine::Ref<InitManager> self = this;
    StageClock clock = Now();
    try {
        co_await engine::Delay(waitTime);
        EnsureAlive(self);
        engine::Log::Info("start-up done");
        RaiseProgress(1.0f);
        EnsureAlive(self);
        if (Game* game = Game::Instance())
            game->OnStartGame();
        else
            throw std::runtime_error("the scene has no Game to start");
        EnsureAlive(self);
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

engine::Task<> InitManager::OnGetNetTime(std::function<void()> onSuccess, std::function<void()> onFailure) {
    TimeManager* time = TimeManager::Instance();
    if (!time) {
        engine::Log::Error("server time: no time service");
        if (onFailure) onFailure();
        co_return;
    }
    co_await time->GetNetTime(
        [onSuccess](int64_t) {
            // TODO(save): GameData::CheckDateTime();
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
        OnNetError();
        return;
    }
    engine::Ref<InitManager> self = this;
    config->CheckLatestVersion(
        [self] {
            if (!self) return;
            engine::Log::Info("version check passed");
            self->RaiseProgress(0.2f);
            if (self) self->OnSetupGameSystem();
        },
        [] {
            if (auto* messages = MessageManager::Instance()) messages->CloseLoading();
        },
        [self] {
            if (self) self->OnNetError();
        });
}

void InitManager::OnNetError() {
    if (auto* messages = MessageManager::Instance())
        messages->OnTimeout([] {});
    else
        engine::Log::Warning("MessageManager does not exist; the network error is not shown");
}

void InitManager::OnTimeout() { OnNetError(); }
