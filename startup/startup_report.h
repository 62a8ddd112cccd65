// A headless run of the start-up: loads the game scene and prints, one per line, the progress values,
// the game-state changes and the time each start-up stage took.
//   game::RegisterGameScene();
//   int exitCode = game::RunHeadlessStartup(600, stdout);   // non-zero when a stage failed
#pragma once

#include <cstdio>
#include <optional>

#include "core/flow/game_states.h"
#include "core/events/loading_events.h"
#include "engine/core/component.h"

namespace game {

/// Writes the start-up's progress, state changes and stage timings to a stream as they happen.
class StartupReport : public engine::Component {
public:
    /// Where the lines go (stdout by default).
    std::FILE* out = stdout;

    /// The loading-done event has been seen.
    bool finished() const { return finished_; }
    /// A start-up stage failed.
    bool failed() const { return failed_; }
    /// Prints the state changes and stage timings not printed yet.
    void Flush() { ReportNewLines(); }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnProgress(LoadingProgressArgs* args);
    void OnClosed(LoadingProgressArgs* args);
    void OnFailed(LoadingFailedArgs* args);
    void ReportNewLines();

    std::optional<GameStates> lastState_;
    size_t stagesReported_ = 0;
    bool finished_ = false;
    bool failed_ = false;
};

/// Loads the game scene (registered by RegisterGameScene) and steps frames of 1/60 s until the start-up is over, a
/// stage failed or `maxFrames` have run. Returns the process exit code: 1 when a stage failed, else 0. Without
/// `withTutorial` (page previews, benchmarks of the home screen) the tutorial service is taken out before it
/// starts, so a first start goes home as a returning player's does.
int RunHeadlessStartup(int maxFrames, std::FILE* out, bool withTutorial = true);

}  // namespace game
