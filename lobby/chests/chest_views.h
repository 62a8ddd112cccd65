// The views of the chest page: the box the items come out of, the large view of the item just taken out,
// the result grid and one item's slot. They only show what the page gives them.
//   viewBox->OnShow(CardPackNames::LARGE, 9, [] { /* the box is up */ });
//   viewDisplay->OnDraw(item);                      // the item grows in from below
//   viewResult->OnOpen(list, [] { /* every slot is up */ });
// Timings are fields with the defaults the page starts with (seconds); every tween is bound to its view's
// transform or fade group, so a view that goes stops its tweens with it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "lobby/chests/chest_events.h"
#include "meta/time/coroutine_timer.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

/// The box's pictures are its name followed by these suffixes; the frame of a slot is the prefix followed
/// by the rarity in lower case ("reward_frame_epic").
struct ChestSpriteNames {
    static constexpr const char* BODY = "_body";
    static constexpr const char* CAP = "_cap";
    static constexpr const char* CAP_OPEN = "_cap_open";
    static constexpr const char* FRAME_PREFIX = "reward_frame_";
};

/// One item: its icon in its rarity's frame, the amount and the new-item badge.
class ChestViewSlot : public engine::Component {
public:
    /// Address of the slot's template (the result grid's cells).
    static constexpr const char* kTemplate = "ChestViewSlot";

    ChestViewSlot() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Image> imgItem;
    engine::Ref<engine::Image> imgFrame;
    engine::Ref<engine::Text> textNum;
    engine::Ref<engine::CanvasGroup> cg;
    engine::Ref<engine::GameObject> objNew;

    float growSeconds = 0.3f;
    float drawDelay = 0.17f, drawFadeSeconds = 0.2f, drawRiseFrom = -500;

    /// A grid cell: grows in after `delay` (the pop sound as it starts), then shows the item.
    void Init(const std::string& itemName, int num, Rarity rarity, bool isNew, float delay);
    /// The large view: fades in, rises from below and grows in after a short delay, then shows the item.
    void OnDraw(const std::string& itemName, int num, bool isNew, Rarity rarity);
    /// The icon of the item, its rarity's frame, the amount and the badge.
    void Refresh(const std::string& itemName, int num, Rarity rarity, bool isNew);
    /// Hides the slot.
    void OnHide();

protected:
    void OnDestroy() override;

private:
    void StopTweens();
};

/// The box: its body, cap and open cap, and the badge of the items still inside.
class ChestViewBox : public engine::Component {
public:
    /// The animator's triggers and states.
    static constexpr const char* kShowTrigger = "show";
    static constexpr const char* kDrawTrigger = "draw";

    ChestViewBox() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Transform> transBox;
    engine::Ref<engine::GameObject> objHub;
    engine::Ref<engine::Text> textRemain;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> imgChestCap;
    engine::Ref<engine::Image> imgChestCapOpen;
    engine::Ref<engine::Image> imgChestBody;
    /// Items still inside.
    int remain = 0;

    float showSeconds = 0.3f;

    /// The pictures of `chestName`, the badge hidden; the box grows in from nothing and `callback` runs
    /// once it is up.
    void OnShow(const std::string& chestName, int totalItem, std::function<void()> callback);
    /// Shows the badge (not for an empty box).
    void OnOpen();
    /// One item out: the count goes down (the badge hides at 0) and the box plays its draw.
    void OnDraw();

    /// The box's animations (show, draw), with the sound events of ChestViewBoxAnimationEvent.
    static std::shared_ptr<engine::AnimatorController> Controller();
};

/// Called by the box's animations: the chest's hit, open and show sounds.
class ChestViewBoxAnimationEvent : public engine::Component, public engine::AnimationEventReceiver {
public:
    static constexpr const char* kHitSfx = "chest_shake";
    static constexpr const char* kOpenSfx = "chest_open";
    static constexpr const char* kShowSfx = "chest_reward";

    ChestViewBoxAnimationEvent() { wantsFrameCalls_ = false; }

    void OnSoundHit();
    void OnSoundOpen();
    void OnSoundShow();

protected:
    void Awake() override;
};

/// The large view of the item just taken out, with its name under it.
class ChestViewDisplay : public engine::Component {
public:
    ChestViewDisplay() { wantsFrameCalls_ = false; }

    engine::Ref<ChestViewSlot> displayChestSlotView;
    /// The item's name: the item table's, or the unit's with the experience it gets.
    engine::Ref<engine::Text> textName;

    /// Shows the view with its slot hidden.
    void OnOpen();
    void OnClose();
    void OnDraw(const ChestItemArgs& itemArgs);

    /// What the name line says for `item`.
    static std::string NameOf(const ChestItemArgs& item);
};

/// The result grid: every item at once.
class ChestViewResult : public engine::Component {
public:
    ChestViewResult() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Transform> container;
    std::string slotTemplate = ChestViewSlot::kTemplate;
    /// Between two slots coming up.
    float slotStep = 0.1f;

    /// Shows the grid with one slot per item, each `slotStep` after the one before; `callback` runs
    /// `slotStep` per item after the grid opened.
    void OnOpen(const std::shared_ptr<ChestItemList>& listChestItemArgs, std::function<void()> callback);
    void OnClose();

private:
    CoroutineTimer::Handle timer_;
};

/// Builds a slot's template into `root` (220 x 260).
void BuildChestViewSlot(engine::GameObject& root);
