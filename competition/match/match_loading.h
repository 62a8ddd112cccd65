// A waiting text with running dots ("Waiting for players", then ".", "..", "..." every 0.5 s) that fades
// out once a counter update says the search is done. A piece of the tournament page's kit; nothing in the game
// shows it or raises its updates.
//   loading.Show([] { /* hidden */ });
//   MatchCounterArgs done; done.isDone = true; loading.UpdateCounter(&done);
// Runs on real (unscaled) time.
#pragma once

#include <array>
#include <functional>

#include "competition/match/match_events.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/task/task.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class MatchLoading : public engine::Component {
public:
    /// The localization key of the waiting text and the three dot strings it cycles through.
    static constexpr const char* kWaitingKey = "match/waiting";
    static constexpr std::array<const char*, 3> kDots = {".", "..", "..."};
    static constexpr float kDotInterval = 0.5f;
    static constexpr float kFadeDuration = 0.5f;

    MatchLoading() { wantsFrameCalls_ = false; }

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> text;
    /// Called once the view has faded out.
    std::function<void()> action;

    /// Keeps `onHidden`, shows the view at full opacity with the waiting text and starts the dots.
    void Show(std::function<void()> onHidden);
    /// Hide when `isDone`.
    void UpdateCounter(MatchCounterArgs* args);
    /// Fades out over 0.5 s, then stops the dots, calls the action and hides the view.
    void Hide();

protected:
    void OnDestroy() override;

private:
    void NextDot();
    engine::Task<> DotsRoutine(int run);
    size_t nextDot_ = 0;
    int run_ = 0;  // the dots of an earlier Show stop when this moves on
};

/// Builds the waiting view into `root` (hidden).
MatchLoading& BuildMatchLoading(engine::GameObject& root);
