// The tournament's overlay page. For each stage MatchSystem opens it and raises the refresh; the page plays
// the stage's scene and hands control back through the payload's callbacks:
//   1. first stage: the search view counts the players found (2 s), then hides;
//   2. the grid: one slot per entrant (child i shows entrant i). Each slot waits its node's delay with the
//      in-battle marker, then shows its avatar (dropping in on the first stage) and reports back;
//   3. once every slot is in (once per refresh, however often slots report): the title shows the entrants
//      still in; in later stages each slot is marked out or advancing, 10 ms apart, and the losers of the
//      stage just decided fall off the screen; 100 ms later the payload's callback (the tournament's OnDuel);
//   4. the duel: the user's and the opponent's slots pulse, 1 s later the duel view plays (the grid fades
//      out) and calls the tournament back, which closes the page: it zooms to 3 times its size while it
//      fades out, and is parked at scale 1 and full opacity.
// A grid whose child count differs from the number of entrants shows what both have: children beyond the
// entrants are hidden, entrants beyond the children are left out (logged), and the scene goes on. A new
// refresh stops the scene before it (its slots, its waits, the duel, a running close), so only the newest
// scene calls back. The page, its views and their waits run on real (unscaled) time: a stage shown while the
// game is paused (time scale 0) still plays through and closes, so the overlay never stays over a paused game.
// The page hears its three events from its creation to its destruction; closing only parks it.
#pragma once

#include <memory>
#include <vector>

#include "competition/match/match_events.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "ui/shell/ui_base.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine
class MatchViewDuel;
class MatchViewFind;
class MatchViewGrid;
class MatchViewOut;

class UIMatch : public UIBase {
public:
    /// Localization key of the title's suffix (after the number of entrants still in).
    static constexpr const char* kTitleSuffixKey = "match/players_left";
    static constexpr const char* kTitleSuffixOneKey = "match/player_left";
    /// The search view's time limit, and the waits of the scene (milliseconds).
    static constexpr float kFindLimit = 2;
    static constexpr int kAfterEntryMs = 100;
    static constexpr int kBetweenResultsMs = 10;
    static constexpr int kBeforeDuelMs = 1000;
    /// The grid's fade before the duel, and the page's zoom-out when it closes.
    static constexpr float kGridFade = 0.3f;
    static constexpr float kZoomScale = 3;
    static constexpr float kZoomDuration = 0.3f;
    /// The grid the page is built with.
    static constexpr int kColumns = 4;
    static constexpr int kRows = 8;

    UIMatch() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Text> txt_title;
    /// One child per entrant, each carrying a MatchViewGrid.
    engine::Ref<engine::Transform> tran_gridContainer;
    engine::Ref<MatchViewDuel> duel;
    engine::Ref<MatchViewOut> matchViewOut;
    /// The grid's fade group.
    engine::Ref<engine::CanvasGroup> mainCanvasGroup;
    engine::Ref<MatchViewFind> matchViewFind;
    /// The page's own fade group (for the close).
    engine::Ref<engine::CanvasGroup> pageCanvasGroup;
    /// One flag per grid child: that slot is in.
    std::vector<bool> loadArray;
    /// The stage's continuation has not run yet.
    bool isCanCallback = false;

    /// Handler of EVENT_MATCH_REFRESH_UI: starts the stage's scene.
    void OpenMatch(MatchRefreshArgs* args);
    /// Lays out the grid; once every slot is in, the results and the payload's callback.
    void OnRefresh(const MatchRefreshArgs& args);
    /// Slot `i` is in: the last one runs the stage's continuation, once per refresh.
    void OnSlotLoaded(int i);
    /// Handler of EVENT_MATCH_ON_DUEL.
    void OnDuel(MatchRefreshArgs* args);
    /// The pulses and the duel view.
    engine::Task<> OnDuelAsync(MatchRefreshArgs args);
    /// Handler of EVENT_MATCH_CLOSE_UI (the payload is not read): the zoom-out, then the page base's close.
    void CloseUI(MatchRefreshArgs* args);
    using UIBase::CloseUI;

    /// The grid slot of entrant `index`, or null.
    MatchViewGrid* GridSlot(int index) const;
    /// Falling cards still on their way.
    int FallingCards() const;
    /// The number of times the current scene's continuation has run (0 or 1).
    int continuationRuns() const { return continuationRuns_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<> ContinueRoutine(MatchRefreshArgs args, engine::CancellationToken token);
    engine::CancellationToken NewScene();
    void RestorePage();

    std::unique_ptr<engine::CancellationTokenSource> sceneCts_;
    MatchRefreshArgs current_;
    int continuationRuns_ = 0;
};

/// Builds the tournament page's template into `root`.
void BuildUIMatch(engine::GameObject& root);
