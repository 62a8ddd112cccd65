// The versus scene that ends each stage on the tournament page: the user's card and the opponent's fly out
// of their grid slots to their places, rush at each other, clash, bounce back, and a versus stamp slams down
// between them; then the view calls back (the tournament closes its page).
//   duel.SetData(player, opponent, playerSlotWorldPos, opponentSlotWorldPos, [] { /* done */ });
// With the defaults the scene lasts 3.6 s (0.8 flight, 0.3 pause, 1.05 clash, 0.5 pause, 0.95 stamp), on
// real (unscaled) time. The callback comes once per SetData, when the scene has played; hiding the view
// stops the scene, and a stopped scene never calls back. Without a stamp the scene ends after the clash and
// the stamp's pause. The clash and the stamp are DuelAnimation's, shared with the tutorial duel page.
#pragma once

#include <functional>
#include <memory>

#include "competition/match/duel_animation.h"
#include "competition/match/match_events.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "engine/tween/ease.h"

namespace engine {
class RectTransform;
}
class MatchViewSlot;

class MatchViewDuel : public engine::Component, public DuelAnimation::Tuning {
public:
    /// Where the cards start when no grid slot is given.
    static constexpr engine::Vec2 kDefaultPlayerStart{-300, 0};
    static constexpr engine::Vec2 kDefaultOpponentStart{300, 0};

    MatchViewDuel() { wantsFrameCalls_ = false; }

    engine::Ref<MatchViewSlot> player;
    engine::Ref<MatchViewSlot> opponent;
    /// The versus stamp.
    engine::Ref<engine::GameObject> duel;
    // The flight out of the grid slots (the clash and the stamp are the Tuning fields).
    float initialScale = 0.3f;
    float animationDuration = 0.8f;
    engine::Ease flyEase = engine::Ease::OutBack;
    engine::Ease scaleEase = engine::Ease::OutBack;
    /// The cards' resting anchored positions, taken when the view is made.
    engine::Vec2 playerOriginalPos{};
    engine::Vec2 opponentOriginalPos{};
    engine::Ref<engine::RectTransform> playerRect;
    engine::Ref<engine::RectTransform> opponentRect;
    engine::Ref<engine::RectTransform> duelRect;

    /// Fills the cards, plays the scene from the two world positions, then calls `callback`.
    void SetData(const MatchPlayerInfo& playerInfo, const MatchPlayerInfo& opponentInfo, engine::Vec3 playerStart,
                 engine::Vec3 opponentStart, std::function<void()> callback);
    /// The same from (-300, 0) and (300, 0), one frame later (nothing calls it).
    void SetData(const MatchPlayerInfo& playerInfo, const MatchPlayerInfo& opponentInfo,
                 std::function<void()> callback);
    /// The flight, the pause, the clash, the stamp's pause and the stamp.
    engine::Task<> PlayAppearAnimation(engine::Vec3 playerStart, engine::Vec3 opponentStart);
    /// The stamp alone.
    engine::Task<> PlayStampAnimation();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Task<> SceneRoutine(MatchPlayerInfo playerInfo, MatchPlayerInfo opponentInfo, engine::Vec3 playerStart,
                                engine::Vec3 opponentStart, bool yieldFirst, std::function<void()> callback);
    void Stop();
    std::unique_ptr<engine::CancellationTokenSource> cts_;
};

/// Builds the duel view into `root` (two cards and the stamp).
MatchViewDuel& BuildMatchViewDuel(engine::GameObject& root);
