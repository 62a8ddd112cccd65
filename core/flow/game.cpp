#include "core/flow/game.h"

#include <clocale>
#include <locale>

#include "core/events/event_manager.h"
#include "core/assets/game_assets_manager.h"
#include "core/data/game_data.h"
#include "core/flow/game_flags.h"
#include "core/flow/speed_type.h"
#include "engine/tween/tweens.h"
#include "core/flow/startup_save.h"
#include "engine/assets/asset_catalog.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include "engine/time/reset_on_engine_reset.h"
#include "engine/time/time.h"

namespace {
void WarnMissing(const char* service, const char* during) {
    engine::Log::Warning("{} does not exist; skipped during {}", service, during);
}

void ResetFont(const char* during) {
    if (auto* assets = GameAssetsManager::Instance())
        assets->ResetDynamicFont();
    else
        WarnMissing("GameAssetsManager", during);
}

std::unique_ptr<GameFlow>& InstalledFlow() {
    static engine::ResetOnEngineReset<std::unique_ptr<GameFlow>> flow;
    return *flow;
}

/// The installed flow, or null with a warning naming what is skipped.
GameFlow* FlowFor(const char* during) {
    GameFlow* flow = InstalledFlow().get();
    if (!flow) WarnMissing("the game flow", during);
    return flow;
}
}  // namespace

void Game::SetFlow(std::unique_ptr<GameFlow> flow) { InstalledFlow() = std::move(flow); }

GameFlow* Game::Flow() { return InstalledFlow().get(); }

void Game::Start() {
    engine::Log::Info("game starting");
    engine::Time::SetTargetFrameRate(60);
    engine::Application::SetRunInBackground(false);
    engine::Application::SetKeepAwake(true);
    engine::Tweens::SetCapacity(tweenCapacity, sequenceCapacity);

    // Numbers are read and written with a point as decimal separator whatever the user's locale
    // (the data tables above all).
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());

    fsm.On(GameStates::Home).Enter([this] { Home_Enter(); }).Exit([this] { Home_Exit(); });
    fsm.On(GameStates::Battle).Enter([this] { Battle_Enter(); }).Exit([this] { Battle_Exit(); });
    OnChangeState(GameStates::Pause);

    engine::Log::SetEnabled(isLog);

    if (GameFlow* flow = Flow())
        flow->OnGameStart();
    else
        engine::Log::Error("no game flow is installed: the start-up cannot run");
}

void Game::OnApplicationPause(bool paused) {
    if (paused)
        SwitchToBackend();
    else
        SwitchToFrontend();
}

// ---------------------------------------------------------------- game states

void Game::OnChangeState(GameStates s) {
    if (fsm.HasState() && fsm.CurrentState() == s) return;
    fsm.ChangeState(s);
    engine::Log::Info("game state: {}", ToString(s));
}

void Game::OnStartGame() {
    engine::Log::Info("start game");
    GameFlow* flow = Flow();
    if (StartupSave::IsFirstGame() && flow && flow->IsTutorialStarted()) {
        // The very first game goes straight into the tutorial battle; the state stays Pause until its
        // results close.
        StartupSave::SetIsFirstGame(false);
        flow->OnStartTutorialBattle();
    } else {
        OnChangeState(GameStates::Home);
    }
    engine::Time::SetTargetFrameRate(60);
}

void Game::Home_Enter() {
    ResetFont("Home enter");
    if (GameFlow* flow = FlowFor("Home enter")) flow->OnHomeEnter();
}

void Game::Home_Exit() {
    ResetFont("Home exit");
    if (GameFlow* flow = FlowFor("Home exit")) flow->OnHomeExit();
}

void Game::Battle_Enter() { BattleLoad(); }

void Game::Battle_Exit() {}

void Game::BattleLoad() {
    if (GameFlow* flow = FlowFor("Battle enter")) flow->OnBattleEnter();
}

// ---------------------------------------------------------------- speed and pause

void Game::OnApplyGameSpeed() {
    float scale = 1;
    if (CurrentState() == GameStates::Battle) {
        switch (StartupSave::GameSpeed()) {
            case static_cast<int>(SpeedType::x1):
                scale = 1.0f;
                break;
            case static_cast<int>(SpeedType::x2):
                scale = 1.5f;
                break;
            case static_cast<int>(SpeedType::x3):
                scale = 2.0f;
                break;
            default:
                scale = 1.0f;
                break;
        }
    }
    engine::Time::SetTimeScale(scale);
}

void Game::OnChangeGameSpeed() {
    int speed = StartupSave::GameSpeed();
    if (speed >= static_cast<int>(SpeedType::x1) && speed <= static_cast<int>(SpeedType::x3))
        StartupSave::SetGameSpeed((speed + 1) % 3);
    OnApplyGameSpeed();
}

void Game::OnDefaultGameSpeed() { engine::Time::SetTimeScale(1); }

void Game::PauseGame() {
    engine::Time::SetTimeScale(0);
    isGamePaused = true;
    engine::Log::Info("game paused");
}

void Game::ResumeGame() {
    OnApplyGameSpeed();
    isGamePaused = false;
    engine::Log::Info("game resumed");
}

void Game::PauseGameAD() {
    if (!isGamePaused) engine::Time::SetTimeScale(0);
}

void Game::ResumeGameAD() {
    if (!isGamePaused) OnApplyGameSpeed();
}

// ---------------------------------------------------------------- restart

void Game::Restart() {
    engine::Log::Info("restarting the game");
    // The routine's waits belong to Game, which lives on the kept root, whoever asked for the restart
    // (a page's button would otherwise take the routine down with it).
    engine::TaskOwnerScope scope(this);
    RestartRoutine().Forget();
}

engine::Task<> Game::RestartRoutine() {
    if (GameFlow* flow = FlowFor("the restart")) flow->OnRestartBegin();
    OnChangeState(GameStates::Pause);
    DestroyDynamicObject();
    ResetStaticData();
    ResetFont("the restart");
    EventManager::StopAllListening();

    // A restart asked for while the game is paused (time scale 0) must still get through its waits.
    engine::Time::SetTimeScale(1);
    // The old scene's objects are gone by the time the unload runs, so what only they held is freed too.
    co_await engine::AssetCatalog::UnloadUnusedAssets();
    co_await engine::DelayMs(500);
    engine::SceneManager::LoadScene(kSceneName);
}

void Game::ResetStaticData() {
    GameFlags::Reset();
    GameData::Reset();
}

void Game::DestroyDynamicObject() {
    int destroyed = 0;
    for (engine::GameObject* root : engine::SceneManager::GetRootGameObjects()) {
        if (root->dontDestroyOnLoad() || root->name() == kKeptRootName) continue;
        engine::Object::Destroy(root);
        ++destroyed;
    }
    engine::Log::Info("destroyed {} root objects of the scene", destroyed);
}

// ---------------------------------------------------------------- background

void Game::SwitchToBackend() {
    if (GameFlow* flow = Flow()) flow->OnBackground();
    engine::Log::Info("the game went to the background");
}

void Game::SwitchToFrontend() {
    if (GameFlow* flow = Flow()) flow->OnForeground();
    engine::Log::Info("the game came back to the foreground");
}
