/*
 * Runs the game's start-up without a player and writes its course to a stream as text lines.
 * RunHeadlessStartup loads the scene, attaches a StartupReport and steps frames until the report's
 * flags or the frame limit end the loop. The report gets progress, closing and failure from
 * loading events, but polls the game state and stage timings, since ReportNewLines compares them
 * with what it printed last. The event handlers poll first, so pending state and stage lines come
 * before the event's own line.
 */
#include "startup/startup_report.h"

#include <fmt/format.h>

#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "startup/game_scene.h"
#include "startup/init_manager.h"
#include "tutorial/tut_system.h"

namespace game {

void StartupReport::Awake() {
    EventManager::StartListening<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_REFRESH_UI, this,
                                                      &StartupReport::OnProgress);
    EventManager::StartListening<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_CLOSE_UI, this,
                                                      &StartupReport::OnClosed);
    EventManager::StartListening<LoadingFailedArgs>(LoadingEvents::EVENT_LOADING_FAILED_UI, this,
                                                    &StartupReport::OnFailed);
}

// Mirrors Awake pair by pair: a listener added there needs its removal here, as each is registered
// with this object's pointer.
void StartupReport::OnDestroy() {
    EventManager::StopListening<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_REFRESH_UI, this,
                                                     &StartupReport::OnProgress);
    EventManager::StopListening<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_CLOSE_UI, this,
                                                     &StartupReport::OnClosed);
    EventManager::StopListening<LoadingFailedArgs>(LoadingEvents::EVENT_LOADING_FAILED_UI, this,
                                                   &StartupReport::OnFailed);
}

void StartupReport::OnProgress(LoadingProgressArgs* args) {
    ReportNewLines();
    fmt::print(out, "progress {:.2f}\n", args ? args->currentProgress : 0.0f);
}

void StartupReport::OnClosed(LoadingProgressArgs*) {
    ReportNewLines();
    fmt::print(out, "loading closed at frame {}\n", engine::Time::frameCount());
    // Only sets a flag; the loop in RunHeadlessStartup sees it once the current step returns.
    finished_ = true;
}

void StartupReport::OnFailed(LoadingFailedArgs* args) {
    ReportNewLines();
    fmt::print(out, "start-up failed in {}: {}\n", args ? args->stage : "?", args ? args->message : "?");
    failed_ = true;
}

void StartupReport::LateUpdate() { ReportNewLines(); }

void StartupReport::ReportNewLines() {
    if (Game* g = Game::Instance()) {
        std::optional<GameStates> state = g->CurrentState();
        // The first state always prints because lastState_ starts empty. Two changes between calls
        // show only the later one.
        if (state && state != lastState_) {
            fmt::print(out, "state {}\n", ToString(*state));
            lastState_ = state;
        }
    }
    if (InitManager* init = InitManager::Instance()) {
        const auto& timings = init->stageTimings();
        // Resumes where the last call stopped: with 2 stages reported and 4 timings, it prints
        // indices 2 and 3 and leaves the counter at 4.
        for (; stagesReported_ < timings.size(); ++stagesReported_) {
            const auto& t = timings[stagesReported_];
            fmt::print(out, "stage {} took {:.3f} s ({} frames)\n", t.stage, t.seconds, t.frames);
        }
    }
    std::fflush(out);
}

int RunHeadlessStartup(int maxFrames, std::FILE* out, bool withTutorial) {
    if (!engine::SceneManager::LoadSceneNow(kGameSceneName)) return 1;
    if (!withTutorial)
        if (TutSystem* tut = TutSystem::Instance()) engine::Object::DestroyImmediate(&tut->gameObject());
    // Added after the scene so that the scene's bus exists when the report subscribes.
    engine::GameObject& reporter = engine::GameObject::Create("StartupReport");
    StartupReport& report = reporter.AddComponent<StartupReport>();
    // Replaces the stdout default before the first step; Awake itself prints nothing.
    report.out = out;
    // Stepping may destroy the report, so the loop tests this reference rather than using
    // `report`.
    engine::Ref<StartupReport> ref = &report;
    int frame = 0;
    // The limit counts fixed steps, so 600 frames are 10 s of game time.
    for (; frame < maxFrames && ref && !ref->finished() && !ref->failed(); ++frame) engine::Step(1.0f / 60);
    if (!ref) {
        fmt::print(out, "start-up report was destroyed after {} frames\n", frame);
        return 1;
    }
    ref->Flush();
    if (ref->failed()) return 1;
    // Running out of frames is printed but still returns 0.
    if (!ref->finished()) fmt::print(out, "start-up still running after {} frames\n", frame);
    return 0;
}

}  // namespace game
