// A door of the room map: where it is, whether pawns enter or leave by it, the room type behind it, and its
// open and close animations with waits that complete when they end.
//   door.Initialize(DoorType::Top, /*isEntrance=*/false, BattleRoomType::Monster);
//   door.OnOpen();  co_await door.WaitForOpenComplete();
// Every waiter of an animation completes when it ends, also one that started waiting before another; a door
// destroyed while someone waits ends that wait (OperationCanceled), so no wait is left hanging.
#pragma once

#include <vector>

#include "battle/context/battle_types.h"
#include "engine/core/component.h"
#include "engine/task/task.h"

class DoorComponent : public engine::Component {
public:
    /// How long the open and close animations of the plain doors last (game time).
    static constexpr float kAnimationSeconds = 0.3f;

    DoorType doorType() const { return doorType_; }
    bool IsEntrance() const { return isEntrance_; }
    BattleRoomType RoomType() const { return roomType_; }
    bool isOpen() const { return open_; }

    void Initialize(DoorType type, bool isEntrance, BattleRoomType roomType);
    void OnOpen();
    void OnClose();
    void OnIdle() {}
    /// A task that completes when the running (or next) open / close animation ends.
    engine::Task<> WaitForOpenComplete();
    engine::Task<> WaitForCloseComplete();
    /// The ends of the two animations.
    void AnimationOpenComplete();
    void AnimationCloseComplete();
    /// The door was chosen.
    void Select() { selected_ = true; }
    bool selected() const { return selected_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    DoorType doorType_ = DoorType::None;
    bool isEntrance_ = false;
    BattleRoomType roomType_ = BattleRoomType::None;
    bool open_ = false, selected_ = false;
    float opening_ = 0, closing_ = 0;  // seconds left of a running animation
    std::vector<engine::TaskCompletionSource<>> openWaiters_, closeWaiters_;
};
