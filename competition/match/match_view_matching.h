// A counter text for a search in progress: it starts with its initial text, shows each counter update and,
// once the search is done, calls its close action and fades out. A piece of the tournament page's kit; nothing
// in the game opens it or raises its updates.
//   matching.Open([] { /* done */ });
//   MatchCounterArgs update; update.counter = 12; matching.UpdateCounter(&update);
// Runs on real (unscaled) time.
#pragma once

#include <functional>

#include "competition/match/match_events.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class MatchViewMatching : public engine::Component {
public:
    /// The localization key of the initial text.
    static constexpr const char* kInitialKey = "match/matching";
    static constexpr float kFadeDuration = 0.5f;

    MatchViewMatching() { wantsFrameCalls_ = false; }

    std::function<void()> closeAction;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> textSec;

    /// Keeps `onClose`, shows the view at full opacity with its initial text.
    void Open(std::function<void()> onClose);
    /// Shows `counter`; when `isDone`, calls the close action at once and fades out over 0.5 s, then hides.
    void UpdateCounter(MatchCounterArgs* args);
};

/// Builds the counter view into `root` (hidden).
MatchViewMatching& BuildMatchViewMatching(engine::GameObject& root);
