// The player's one action in a battle: dragging a card from the hand onto the field. One finger at a time:
// pressed on a card of the hand, a copy of the card (the follower) follows it; above the boundary between
// the hand and the field the follower gives way to the skill indicator 1.5 world units above the finger,
// which collects the pawns under it; released there, the card is played on them. Back below the boundary
// the indicator turns into a follower again, and a release there puts the card back into the hand.
//   BattleInputControl::Instance()->OnEnableControl();    // the battle's card phase begins
//   BattleInputControl::Instance()->OnDisableControl();   // ... and ends
// The battle switches it on when it enters its card-selection state and off when it leaves it (it is the
// run's BattleInput), and the hand bar abandons a drag when it rebuilds its row (it is the bar's CardDrag). It follows
// the engine's finger events only; a second finger is ignored for as long as the first one touches. A touch
// that ended without an up event (the window lost focus) is found at the next press, which then abandons the
// old drag before it starts its own. Every step guards itself: a failure is logged and the drag is reset.
#pragma once

#include <functional>
#include <memory>

#include "battle/run/battle_input.h"
#include "battle_ui/cards/card_drag.h"
#include "core/base/singleton.h"
#include "core/data/card_data.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/task/task.h"

namespace engine {
class Finger;
class GameObject;
class RectTransform;
struct Template;
}  // namespace engine
class CardUI;
class GameInputActions;

enum class DragState { None = 0, UICard = 1, WorldSkill = 2, BackToUI = 3 };

class BattleInputControl : public Singleton<BattleInputControl>, public BattleInput, public CardDrag {
public:
    /// Name of the child object the controller keeps under its own object (also the name of the sandbox's
    /// controller object).
    static constexpr const char* kChildName = "BattleInput";
    /// Uniform scale of the follower.
    static constexpr float kFollowerScale = 1.2f;
    /// The indicator sits this many world units above the finger.
    static constexpr float kIndicatorOffsetY = 1.5f;
    /// Without a boundary marker the boundary is this share of the screen's height.
    static constexpr float kFallbackBoundaryShare = 0.2f;
    /// Re-layout of the hand after a card leaves or comes back, seconds.
    static constexpr float kRelayoutSeconds = 0.3f;

    BattleInputControl();
    ~BattleInputControl() override;

    std::unique_ptr<GameInputActions> inputAction;
    /// A card is being dragged.
    bool isFollowing = false;
    engine::Ref<engine::GameObject> dragFollower;
    /// The dragged card's row.
    std::shared_ptr<CardData> cardData;
    /// The dragged card's view in the hand.
    engine::Ref<engine::RectTransform> currentDraggingCard;
    DragState currentDragState = DragState::None;
    engine::Ref<engine::GameObject> skillIndicator;
    /// The boundary between the hand and the field, screen pixels from the bottom.
    float cardUIBoundaryY = 0;
    /// The one finger followed (finger slots live as long as the engine).
    engine::Finger* activeFinger = nullptr;
    std::shared_ptr<const engine::Template> skillIndicatorTemplate;
    /// The child object under the controller's object.
    engine::Ref<engine::Transform> inputRoot;

    /// Creates the input actions and makes sure the named child exists.
    void Init();
    /// Switches the drag input on (in the background): the input actions, the finger handlers, the indicator
    /// template, a reset and the boundary.
    void OnEnableControl() override;
    /// Switches it off: the input actions, the finger handlers, the active finger; a drag in progress ends
    /// (the indicator and the follower go, the card shows in the hand again).
    void OnDisableControl() override;
    /// Abandons any drag: indicator and follower destroyed, the card view shown at its slot, highlights off.
    void ForceReset() override;

    void OnFingerDown(engine::Finger& finger);
    void OnFingerMove(engine::Finger& finger);
    void OnFingerUp(engine::Finger& finger);

    /// The indicator's world position, or the origin without one.
    engine::Vec3 GetCenter() const;
    /// True while the finger handlers are hooked.
    bool handlersHooked() const { return hooked_; }

protected:
    void OnDestroy() override;

private:
    engine::Task<> EnableRoutine();
    void HookFingers();
    void UnhookFingers();
    /// Runs a step; a failure is logged with the step's name and, with `reset`, ends in ForceReset.
    void Guard(const char* step, bool reset, const std::function<void()>& body);

    void CheckAndFixActiveFinger();
    void CreateCardFollower(CardUI& card, engine::Vec2 touchPos);
    void HandleUICardDrag(engine::Vec2 touchPos);
    void HandleWorldSkillDrag(engine::Vec2 touchPos);
    void HandleBackToUIDrag(engine::Vec2 touchPos) { HandleUICardDrag(touchPos); }
    void ResetDragState();
    void CancelCardDrag();
    void TryActivateSkill(engine::Finger& finger);
    void TransitionToSkillIndicator();
    void UpdateSkillIndicatorPosition(engine::Vec2 screenPos);
    void TransitionBackToCard(engine::Vec2 touchPos);
    void HighlightUnitsInSkillArea();
    void ResetAllUnitHighlights();
    void UpdateCardUIBoundary();
    void DestroyIndicator();
    void DestroyFollower();
    CardUI* DraggedView() const;
    void MoveFollower(engine::Vec2 touchPos);

    bool hooked_ = false;
    /// The touch of `activeFinger` that the controller follows (a later touch of the same slot is another).
    int activeTouchId_ = -1;
};
