// The staged start-up: each stage creates services and game systems in a fixed order, reports its
// progress to the loading page over the event bus (0.1 ... 0.8, then 1.0) and the last one hands over to
// Game::OnStartGame. Every stage waits `waitTime` seconds of scaled game time first.
//   InitManager::Instance()->Init();   // called once by Game when the scene starts
// A stage that fails is logged, recorded (failed(), failureMessage()) and announced with
// LoadingEvents::EVENT_LOADING_FAILED_UI, so the loading page can tell the player; the stages after it do
// not run. Destroying the component cancels the start-up: the game-system stage ends quietly and the done
// stage never starts.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/singleton.h"
#include "engine/core/game_object.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"

class InitManager : public Singleton<InitManager> {
public:
    /// How long one stage took, in frame-loop seconds and frames.
    struct StageTiming {
        std::string stage;
        double seconds = 0;
        int frames = 0;
    };

    /// The pause in seconds of scaled game time before each stage.
    float waitTime = 0.05f;
    /// Created at the start of the game-system stage; cancelled and released when this component is destroyed.
    std::unique_ptr<engine::CancellationTokenSource> cancellationTokenSource;

    /// Runs the start-up (not awaitable): preset, page manager and loading page, basic set-up, then the
    /// game-system stage and the done stage in the background.
    void Init();

    // ---- stages ----
    /// Dynamic targets, audio, input and effect controllers; started, not awaited.
    void OnPreset();
    /// Tables and save, then the services object.
    engine::Task<> OnSetupBasic();
    /// The game systems, the battle object, the home pages and the header (not awaitable).
    void OnSetupGameSystem();
    /// Progress 1.0, Game::OnStartGame, and the loading-done event 0.3 s later (not awaitable).
    void OnDoneInit();

    // ---- the server chain: built, not entered by this start-up ----
    void OnSetupServer();
    void OnLoginSucceed();
    void OnInitSDK();
    void OnInitTime();
    engine::Task<> OnGetNetTime(std::function<void()> onSuccess, std::function<void()> onFailure);
    void OnCheckVersion();
    void OnNetError();
    void OnTimeout();

    // ---- diagnostics ----
    /// The stages that finished, in the order they finished.
    const std::vector<StageTiming>& stageTimings() const { return stageTimings_; }
    /// True once a stage has failed.
    bool failed() const { return failed_; }
    /// "stage: what went wrong" of the failure, or empty.
    const std::string& failureMessage() const { return failureMessage_; }

protected:
    void OnDestroy() override;

private:
    struct StageClock {
        double start = 0;
        int startFrame = 0;
    };
    static StageClock Now();

    engine::Task<> InitRoutine();
    engine::Task<> PresetRoutine();
    engine::Task<> GameSystemRoutine();
    engine::Task<> DoneRoutine();
    engine::Task<> InitSDKRoutine();
    engine::Task<> InitTimeRoutine();
    void RaiseProgress(float progress);
    void RecordStage(std::string_view stage, StageClock since);
    void ReportFailure(std::string_view stage, std::string_view message);

    engine::Ref<engine::GameObject> servicesObject;
    engine::Ref<engine::GameObject> systemsObject;
    engine::Ref<engine::GameObject> battleObject;
    std::vector<StageTiming> stageTimings_;
    bool failed_ = false;
    std::string failureMessage_;
};
