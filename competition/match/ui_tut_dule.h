// The tutorial's duel page: the user's card and one opponent's stand apart, rush at each other, clash,
// bounce back, a duel stamp slams down between them, the callback runs, and the page zooms out and closes.
// An overlay page opened by MatchSystem::TutOnMatech, which then raises EVENT_MATCH_TUT_DUEL_UI.
//   MatchSystem::Instance()->TutOnMatech();
// With the defaults the callback comes about 2.8 s after the event (0.3 pause, 1.05 clash, 0.5 pause,
// 0.95 stamp), before the zoom-out starts; the page ends closed at scale 1 and full opacity, ready for the
// next use. Everything runs on real (unscaled) time. The clash and the stamp are DuelAnimation's, shared
// with the tournament's duel view.
#pragma once

#include <functional>
#include <memory>

#include "competition/match/duel_animation.h"
#include "competition/match/match_events.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "ui/shell/ui_base.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine
class MatchViewSlot;

class UITutDule : public UIBase, public DuelAnimation::Tuning {
public:
    /// The page's zoom-out when it closes.
    static constexpr float kZoomScale = 3;
    static constexpr float kZoomDuration = 0.3f;

    UITutDule() { wantsFrameCalls_ = false; }

    engine::Ref<MatchViewSlot> player;
    engine::Ref<MatchViewSlot> opponent;
    /// The duel stamp.
    engine::Ref<engine::GameObject> duel;
    /// The page's fade group.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> playerRect;
    engine::Ref<engine::RectTransform> opponentRect;
    engine::Ref<engine::RectTransform> duelRect;
    /// The cards' anchored positions as built (P0, O0).
    engine::Vec2 playerStart{};
    engine::Vec2 opponentStart{};

    /// Handler of EVENT_MATCH_TUT_DUEL_UI.
    void SetData(MatchRefreshArgs* args);
    /// Fills the cards and plays the duel, then runs `callback` and closes the page with its zoom-out.
    void SetData(const MatchPlayerInfo& playerArgs, const MatchPlayerInfo& opponentArgs,
                 std::function<void()> callback);
    /// The pause, the clash, the stamp's pause and the stamp.
    engine::Task<> PlayAppearAnimation();
    /// The stamp alone.
    engine::Task<> PlayStampAnimation();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<> SequenceRoutine(MatchPlayerInfo playerArgs, MatchPlayerInfo opponentArgs,
                                   std::function<void()> callback);
    void ZoomOutAndClose();
};

/// Builds the tutorial duel page's template into `root`.
void BuildUITutDule(engine::GameObject& root);
