// The room's scenery object as far as the game rules reach it: the two chests with their animations, the
// anchor of a special room's figure (from where granted items fly), and the door anchors. Opening a chest
// plays its open clip; the clip's end event on ChestOpenAction tells the run (OnOpenChest), once.
//   map.ShowChest(/*isCardChest=*/true, /*middle=*/false);     // at the chest's own place
//   map.OpenChest(true);                                       // ... later: OnOpenChest
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/animator.h"

class MapData : public engine::Component {
public:
    /// The chests' animation states.
    static constexpr const char* STATE_CHEST_HIDDEN = "chest_hidden";
    static constexpr const char* STATE_CHEST_APPEAR = "chest_appear";
    static constexpr const char* STATE_CHEST_OPEN = "chest_open";

    MapData() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Transform> npc, cardChest, itemChest;
    /// The animator of the chest last shown or opened.
    engine::Ref<engine::Animator> chestOpen;
    /// Local position of a chest shown at its own place rather than in the middle of the room.
    engine::Vec3 oldPosition{};
    /// Anchors of the doors; nothing reads them.
    engine::Ref<engine::Transform> leftDoorEnter, rightDoorEnter, leftDoorLeave, rightDoorLeave, topDoor, bottomDoor;

    /// Shows one chest (the other hidden) with its appear clip: in the middle (local origin) or at its place.
    void ShowChest(bool isCardChest, bool middle);
    void HideChest();
    /// Shows that chest (the other hidden) and plays its open clip.
    void OpenChest(bool isCardChest);

private:
    void Show(bool isCardChest);
};

/// On each chest: the end of its open clip hands out the chest's contents.
class ChestOpenAction : public engine::Component, public engine::AnimationEventReceiver {
public:
    static constexpr const char* EVENT_COMPLETE = "OnComplete";
    ChestOpenAction() { wantsFrameCalls_ = false; }
    /// The end of the open clip: the run's OnOpenChest.
    void OnComplete();

protected:
    void Awake() override { RegisterAnimationEvent(EVENT_COMPLETE, [this] { OnComplete(); }); }
};
