// One slot of the tournament page's grid: an entrant's avatar with its advancing, out and in-battle markers.
// Each stage the page hands it the entrant's MatchGridSlotData: the slot shows the in-battle marker for its
// node's delay, then the avatar (dropping in on the first stage) and reports back once; the page then marks
// it as advancing or out. The user's slot and the opponent's pulse before the duel.
//   slot.OnSetGrid(data, [] { /* this slot is in */ });
// A new OnSetGrid stops the slot's running animations, puts the avatar back at its resting place and
// cancels the entry still waiting, so a superseded entry never reports back. Every wait and tween runs on
// real (unscaled) time, as the whole tournament page does.
#pragma once

#include <functional>
#include <memory>

#include "competition/match/match_events.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"

class MatchViewPlayerSlot;

class MatchViewGrid : public engine::Component {
public:
    /// The first stage's drop: from this far above, this much bigger, in this long.
    static constexpr float kDropHeight = 50;
    static constexpr float kDropScale = 1.2f;
    static constexpr float kDropDuration = 0.3f;

    MatchViewGrid() { wantsFrameCalls_ = false; }

    engine::Ref<engine::GameObject> obj_advance;
    engine::Ref<engine::GameObject> obj_out;
    engine::Ref<engine::GameObject> obj_battle;
    engine::Ref<MatchViewPlayerSlot> playerSlot;

    /// The slot's entry for this stage (see the top of the file); `callback` runs once the avatar is in.
    void OnSetGrid(const MatchGridSlotData& data, std::function<void()> callback);
    /// Advancing marker on, out and in-battle markers off.
    void OnAdvance();
    /// Out marker on, advancing and in-battle markers off, avatar hidden.
    void OnOut();
    /// All three markers off (nothing calls it).
    void OnHide();
    /// The pulse of a duelling slot: grow, shake, punch, settle, three breaths, back to rest (about 7 s).
    void OnBattle();

    /// Where the avatar rests (local position and scale), taken when the slot is made.
    engine::Vec3 restPosition() const { return restPosition_; }
    engine::Vec3 restScale() const { return restScale_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<> EnterRoutine(MatchGridSlotData data, std::function<void()> callback, engine::CancellationToken token);
    void StopAvatar();

    std::unique_ptr<engine::CancellationTokenSource> cts_;
    engine::Vec3 restPosition_{};
    engine::Vec3 restScale_{1, 1, 1};
};

/// Builds a grid slot of `size` into `root`: the avatar slot and the three markers.
MatchViewGrid& BuildMatchViewGrid(engine::GameObject& root, engine::Vec2 size);
