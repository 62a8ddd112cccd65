// A door of the room map: where it is, whether pawns enter or leave by it, the room type behind it, and its
// open, close and idle clips, whose ends complete the waits on them.
//   door.Initialize(DoorType::Top, /*isEntrance=*/false, BattleRoomType::Monster);
//   door.OnOpen();  co_await door.WaitForOpenComplete();
// The door piece's animator plays the clips; the end of the open and close clips raise the animation events
// AnimationOpenComplete and AnimationCloseComplete. Every waiter of an animation completes when it ends,
// also one that started waiting before another; a door destroyed while someone waits ends that wait
// (OperationCanceled), so no wait is left hanging. A door without an animator completes its animations
// one frame after they start. The door's trigger, which leaving pawns run into, is on only while an exit
// stands open: nobody leaves by the entrance or through a closed door, and a trigger costs the physics its
// overlap search in every step. Its solid block, on the other hand, is on whenever the door is not open or
// opening: a closed door is part of the wall.
#pragma once

#include <functional>
#include <vector>

#include "battle/context/battle_types.h"
#include "battle/map/door_bubble.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/task/task.h"

class DoorComponent : public engine::Component, public engine::AnimationEventReceiver {
public:
    /// The door piece's animation states and the events at the ends of its clips.
    static constexpr const char* STATE_IDLE = "door_idle";
    static constexpr const char* STATE_OPEN = "door_open";
    static constexpr const char* STATE_CLOSE = "door_close";
    static constexpr const char* EVENT_OPEN_COMPLETE = "AnimationOpenComplete";
    static constexpr const char* EVENT_CLOSE_COMPLETE = "AnimationCloseComplete";

    engine::Animator* animator = nullptr;
    /// The bubble over an exit (what lies behind it); optional.
    engine::Ref<DoorBubble> hudGateBubble;
    /// The solid box that closes the way through (on a child of the door); optional.
    engine::Ref<engine::Collider2D> block;
    /// The arrow in front of an exit (a DoorArrow); shown only while the door stands open to be chosen.
    engine::Ref<engine::GameObject> arrow;
    /// Run when the opening or closing clip ends, when set.
    std::function<void()> onOpenComplete, onCloseComplete;

    DoorType doorType() const { return doorType_; }
    bool IsEntrance() const { return isEntrance_; }
    BattleRoomType RoomType() const { return roomType_; }
    /// Open since its last opening clip ended (and not closed since).
    bool isOpen() const { return open_; }

    /// Sets the three properties and hides the bubble.
    void Initialize(DoorType type, bool isEntrance, BattleRoomType roomType);
    void OnOpen();
    void OnClose();
    void OnIdle();
    /// A task that completes when the running (or next) open / close clip ends.
    engine::Task<> WaitForOpenComplete();
    engine::Task<> WaitForCloseComplete();
    /// The ends of the two clips.
    void AnimationOpenComplete();
    void AnimationCloseComplete();
    /// A tap on the door's arrow: the player chooses this door. Only while the doors are to be chosen; the
    /// first choice ends that, so a second tap does nothing.
    void OnArrow();
    /// Whether the arrow is to show now: an open exit, not chosen, while the run waits for a door.
    bool ArrowWanted() const;
    /// The door was chosen: its bubble is marked.
    void Select();
    bool selected() const { return selected_; }
    /// Whether its bubble (the room type behind an exit) is showing.
    bool bubbleShown() const { return bubbleShown_; }

protected:
    void Awake() override;
    void Update() override;
    /// A door given back to its pool (or destroyed) ends the waits on it.
    void OnDisable() override { CancelWaits(); }
    void OnDestroy() override { CancelWaits(); }

private:
    void Play(const char* state, int pending);
    void SetTrigger(bool on);
    void SetBlocking(bool on);
    void ShowArrow(bool on);
    void CancelWaits();
    DoorType doorType_ = DoorType::None;
    bool isEntrance_ = false;
    BattleRoomType roomType_ = BattleRoomType::None;
    bool open_ = false, selected_ = false, bubbleShown_ = false;
    int pending_ = 0;  // without an animator: 1 open, 2 close, ended at the next frame
    std::vector<engine::TaskCompletionSource<>> openWaiters_, closeWaiters_;
};
