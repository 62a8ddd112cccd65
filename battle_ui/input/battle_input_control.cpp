/*
 * Runs a card drag as a state machine fed by the engine's finger events. A press looks for a card
 * under the finger and enters UICard with a follower; moves swap follower and indicator whenever
 * the finger crosses cardUIBoundaryY; a release plays the card in WorldSkill and puts it back in
 * UICard or BackToUI. The handlers share activeFinger, isFollowing, currentDragState and
 * currentDraggingCard, which are cleared together by ResetDragState after a release and by
 * ForceReset when a drag is abandoned. Init has to come before enabling, since it creates the
 * input actions.
 */
#include "battle_ui/input/battle_input_control.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "battle/field/battle_field_system.h"
#include "battle/units/pawn_unit.h"
#include "battle_ui/cards/card_ui.h"
#include "battle_ui/cards/ui_battle_select.h"
#include "battle_ui/indicator/skill_indicator.h"
#include "battle_ui/input/game_input_actions.h"
#include "battle_ui/input/ui_battle_input_tag.h"
#include "core/assets/asset_provider.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/input/finger.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"

namespace {
const char* PhaseName(engine::TouchPhase p) {
    switch (p) {
        case engine::TouchPhase::None:
            return "None";
        case engine::TouchPhase::Began:
            return "Began";
        case engine::TouchPhase::Moved:
            return "Moved";
        case engine::TouchPhase::Stationary:
            return "Stationary";
        case engine::TouchPhase::Ended:
            return "Ended";
        case engine::TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

float FallbackBoundary() {
    return BattleInputControl::kFallbackBoundaryShare * static_cast<float>(engine::Screen::height());
}

/// Gets rid of a scene object at once: inactive now (no more contacts, not drawn), destroyed at the end of
/// the frame.
void Remove(engine::Ref<engine::GameObject>& ref) {
    if (engine::GameObject* go = ref.get()) {
        go->SetActive(false);
        engine::Object::Destroy(*go);
    }
    // The reference is cleared at once, so a second call finds null and does nothing.
    ref.reset();
}
}  // namespace

BattleInputControl::BattleInputControl() {
    wantsFrameCalls_ = false;
    BattleInput::Fill(*this, *this);
    CardDrag::Fill(*this, *this);
}
BattleInputControl::~BattleInputControl() = default;

// The body runs before Guard returns, so callers may capture locals by reference. Only exceptions
// derived from std::exception are caught. ForceReset itself goes through here with `reset` false,
// so a failure inside it is logged and does not start another reset.
void BattleInputControl::Guard(const char* step, bool reset, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& ex) {
        engine::Log::Error("battle input: {} failed: {}", step, ex.what());
        if (reset) ForceReset();
    }
}

// ---------------------------------------------------------------- switching

void BattleInputControl::Init() {
    inputAction = std::make_unique<GameInputActions>();
    // A child that already has the name is reused, so calling Init again does not add a second
    // one.
    engine::Transform* child = transform().Find(kChildName);
    if (!child) child = &engine::GameObject::Create(kChildName, &transform()).transform();
    inputRoot = child;
    // A usable value until UpdateCardUIBoundary measures the marker: on a screen 1000 pixels high
    // the boundary is at 200.
    cardUIBoundaryY = FallbackBoundary();
}

void BattleInputControl::OnEnableControl() {
    engine::TaskOwnerScope scope(this);
    // The call does not wait for the routine, so it can return before the template has loaded.
    EnableRoutine().Forget();
}

engine::Task<> BattleInputControl::EnableRoutine() {
    if (inputAction) inputAction->Enable();
    if (!engine::Fingers::enabled()) {
        activeFinger = nullptr;
        isFollowing = false;
        co_return;
    }
    // The handlers are hooked before the wait, so cards can be dragged while the template loads.
    // Such a drag gets no indicator above the boundary, and a release there puts the card back.
    HookFingers();
    std::shared_ptr<const engine::Template> templ =
        co_await AssetProvider::GetPrefabAsync(SkillIndicator::kTemplateAddress);
    if (!templ) {
        engine::Log::Error("battle input: the skill indicator template '{}' could not be loaded",
                           SkillIndicator::kTemplateAddress);
        co_return;
    }
    skillIndicatorTemplate = std::move(templ);
    // Ends a drag that began during the loading; later drags start with the template in place.
    ForceReset();
    UpdateCardUIBoundary();
    activeFinger = nullptr;
    isFollowing = false;
}

void BattleInputControl::OnDisableControl() {
    if (inputAction) inputAction->Disable();
    // Unhooked before the reset, so that no finger event reaches a drag that is being taken apart.
    UnhookFingers();
    // A drag cut short by the end of the card phase ends here rather than leaving its follower on screen
    // and its card hidden in the hand.
    ForceReset();
    activeFinger = nullptr;
}

// This may run when the control was never enabled or is already off, so each step of
// OnDisableControl has to tolerate having nothing to undo.
void BattleInputControl::OnDestroy() { OnDisableControl(); }

void BattleInputControl::HookFingers() {
    // Removing first keeps enabling twice from adding each handler twice, which would handle every
    // finger event two times.
    UnhookFingers();
    engine::Fingers::onFingerDown.AddListener(this, &BattleInputControl::OnFingerDown);
    engine::Fingers::onFingerMove.AddListener(this, &BattleInputControl::OnFingerMove);
    engine::Fingers::onFingerUp.AddListener(this, &BattleInputControl::OnFingerUp);
    hooked_ = true;
}

void BattleInputControl::UnhookFingers() {
    engine::Fingers::onFingerDown.RemoveListener(this, &BattleInputControl::OnFingerDown);
    engine::Fingers::onFingerMove.RemoveListener(this, &BattleInputControl::OnFingerMove);
    engine::Fingers::onFingerUp.RemoveListener(this, &BattleInputControl::OnFingerUp);
    hooked_ = false;
}

void BattleInputControl::UpdateCardUIBoundary() {
    // Set before the guarded part, so the fallback stands when there is no marker and also when
    // measuring it throws.
    cardUIBoundaryY = FallbackBoundary();
    Guard("finding the card boundary", false, [this] {
        UIBattleInputTag* tag = UIBattleInputTag::Current();
        engine::RectTransform* rect = tag ? tag->gameObject().rectTransform() : nullptr;
        if (!rect) return;
        engine::Vec3 corners[4];
        // The corners are compared directly with touch positions, which relies on the marker's
        // canvas using screen pixels as its world units. MoveFollower relies on the same for the
        // follower.
        rect->GetWorldCorners(corners);
        cardUIBoundaryY = corners[1].y;  // the top-left corner: the marker's top edge
    });
}

// ---------------------------------------------------------------- fingers

void BattleInputControl::CheckAndFixActiveFinger() {
    if (!activeFinger) return;
    const engine::Touch& t = activeFinger->currentTouch();
    // A later touch of the same finger slot is not the one followed: the old one ended without an up event.
    if (t.valid && t.isInProgress && t.touchId == activeTouchId_) return;
    engine::Log::Warning(
        "battle input: the followed finger went stale (valid {}, in progress {}, same touch {}); "
        "the drag is reset",
        t.valid, t.isInProgress, t.touchId == activeTouchId_);
    ForceReset();
}

void BattleInputControl::OnFingerDown(engine::Finger& finger) {
    // This has to come first. If the followed slot lost its up event and is pressed again, its new
    // touch is in progress, and the test below would take it for the old drag and refuse the
    // press.
    CheckAndFixActiveFinger();
    if (activeFinger && activeFinger->currentTouch().isInProgress) {
        engine::Log::Warning("battle input: a finger is already followed ({}); the new one is ignored",
                             PhaseName(activeFinger->currentTouch().phase));
        return;
    }
    const engine::Touch& t = finger.currentTouch();
    if (!t.isInProgress || !t.valid) {
        engine::Log::Warning("battle input: a finger went down in phase {}", PhaseName(t.phase));
        return;
    }
    // The finger is followed even if it hits no card. isFollowing then stays false, its moves are
    // ignored, and other fingers are refused until it lifts.
    activeFinger = &finger;
    activeTouchId_ = t.touchId;
    std::vector<engine::RaycastResult> hits;
    engine::UISystem::RaycastAll(t.screenPosition, hits);
    // The first hit whose own object carries a CardUI wins; hits without one are passed over, so
    // something lying over the card does not block it.
    for (const engine::RaycastResult& hit : hits) {
        CardUI* view = hit.gameObject ? hit.gameObject->GetComponent<CardUI>() : nullptr;
        if (!view) continue;
        // Can be null, so the later steps test it before reading the row.
        cardData = view->cardData ? view->cardData->cardData : nullptr;
        currentDraggingCard = view->gameObject().rectTransform();
        currentDragState = DragState::UICard;
        isFollowing = true;
        // Comes after the fields are set: if making the follower fails, ForceReset needs
        // currentDraggingCard to show the card in the hand again.
        CreateCardFollower(*view, t.screenPosition);
        break;
    }
}

void BattleInputControl::OnFingerMove(engine::Finger& finger) {
    // The card's view can disappear during a drag. Moves then do nothing, and the release does the
    // cleaning up.
    if (&finger != activeFinger || !isFollowing || !currentDraggingCard) return;
    engine::Vec2 p = finger.currentTouch().screenPosition;
    switch (currentDragState) {
        case DragState::UICard:
            HandleUICardDrag(p);
            break;
        case DragState::BackToUI:
            HandleBackToUIDrag(p);
            break;
        case DragState::WorldSkill:
            HandleWorldSkillDrag(p);
            break;
        case DragState::None:
            break;
    }
}

void BattleInputControl::OnFingerUp(engine::Finger& finger) {
    if (&finger != activeFinger || !isFollowing) {
        if (activeFinger && &finger != activeFinger) {
            // Another finger than the followed one: it never took part, so the drag goes on.
            engine::Log::Info("battle input: a second finger lifted; ignored");
            return;
        }
        // Gets here when the followed finger had pressed no card, or when no finger is followed at
        // all. The reset frees activeFinger for the next press.
        engine::Log::Info("battle input: a finger lifted without a card");
        ResetDragState();
        return;
    }
    switch (currentDragState) {
        case DragState::UICard:
        case DragState::BackToUI:
            CancelCardDrag();
            break;
        case DragState::WorldSkill:
            TryActivateSkill(finger);
            break;
        case DragState::None:
            break;
    }
    ResetDragState();
}

// ---------------------------------------------------------------- the steps

CardUI* BattleInputControl::DraggedView() const {
    engine::RectTransform* rect = currentDraggingCard.get();
    return rect ? rect->gameObject().GetComponent<CardUI>() : nullptr;
}

void BattleInputControl::MoveFollower(engine::Vec2 touchPos) {
    if (engine::GameObject* follower = dragFollower.get())
        follower->transform().SetPosition({touchPos.x, touchPos.y, 0});
}

void BattleInputControl::CreateCardFollower(CardUI& card, engine::Vec2 touchPos) {
    Guard("making the card's follower", true, [&] {
        engine::GameObject* follower = card.GetMove();
        // Without a copy the card is not marked as dragged and stays as it is in the hand; the
        // drag itself goes on.
        if (!follower) return;
        follower->transform().SetAsLastSibling();
        // The copy takes no clicks and lets the rays through to what lies under it.
        for (engine::Button* button : follower->GetComponentsInChildren<engine::Button>(true))
            button->SetEnabled(false);
        follower->GetOrAddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
        dragFollower = follower;
        MoveFollower(touchPos);
        // Marked only once the copy exists and is under the finger, so the card is not hidden with
        // nothing to stand in for it.
        card.SetDragging(true);
    });
}

void BattleInputControl::HandleUICardDrag(engine::Vec2 touchPos) {
    MoveFollower(touchPos);
    // Both directions compare strictly, so a finger exactly on the line keeps its state. With the
    // boundary at 200, 201 brings the indicator, 200 changes nothing and 199 brings the follower
    // back.
    if (touchPos.y > cardUIBoundaryY) {
        TransitionToSkillIndicator();
        // Places the new indicator within the same event; otherwise it would stay at the
        // template's position until the next move.
        UpdateSkillIndicatorPosition(touchPos);
    }
}

void BattleInputControl::HandleWorldSkillDrag(engine::Vec2 touchPos) {
    UpdateSkillIndicatorPosition(touchPos);
    if (touchPos.y < cardUIBoundaryY) {
        TransitionBackToCard(touchPos);
        MoveFollower(touchPos);
    }
    // Also runs right after a change back to the card. The indicator is gone by then, so the call
    // switches the highlights off.
    HighlightUnitsInSkillArea();
}

void BattleInputControl::TransitionToSkillIndicator() {
    Guard("turning the card into the skill indicator", true, [this] {
        CardUI* view = DraggedView();
        if (!currentDraggingCard) return;
        // The state changes even if no indicator can be made: the release then goes to
        // TryActivateSkill, which finds no area and puts the card back.
        currentDragState = DragState::WorldSkill;
        if (view) {
            view->Refresh();
            view->SetInfo();
        }
        DestroyFollower();
        if (!skillIndicatorTemplate) return;
        engine::GameObject& indicator = engine::Instantiate(*skillIndicatorTemplate);
        skillIndicator = &indicator;
        // Follows directly on the instantiation because Initialize empties the list of pawns and
        // would drop contacts already collected.
        if (SkillIndicator* area = indicator.GetComponent<SkillIndicator>(); area && cardData)
            area->Initialize(*cardData);
    });
}

void BattleInputControl::UpdateSkillIndicatorPosition(engine::Vec2 screenPos) {
    // A failed move is only logged and the drag goes on, since the next move places the indicator
    // afresh.
    Guard("moving the skill indicator", false, [&] {
        engine::GameObject* indicator = skillIndicator.get();
        engine::Camera* cam = engine::Camera::main();
        if (!indicator || !cam) return;
        engine::Vec3 w = cam->ScreenToWorldPoint({screenPos.x, screenPos.y, 0});
        // Only x and y of the converted point are used and z is flattened to 0. A finger at world
        // height 2 puts the circle's centre at 3.5.
        indicator->transform().SetPosition({w.x, w.y + kIndicatorOffsetY, 0});
    });
}

void BattleInputControl::TransitionBackToCard(engine::Vec2 touchPos) {
    Guard("turning the skill indicator back into the card", true, [&] {
        if (!currentDraggingCard) return;
        currentDragState = DragState::BackToUI;
        DestroyIndicator();
        CardUI* view = DraggedView();
        if (!view) return;
        view->HideInfo();
        // The indicator's list went with it, so the highlights are cleared over the field's units
        // rather than by waiting for exit contacts.
        ResetAllUnitHighlights();
        CreateCardFollower(*view, touchPos);
    });
}

void BattleInputControl::HighlightUnitsInSkillArea() {
    Guard("highlighting the pawns in the area", false, [this] {
        SkillIndicator* area = skillIndicator ? skillIndicator->GetComponent<SkillIndicator>() : nullptr;
        std::vector<PawnUnit*> lit;
        // For a card whose `sign` is not set the list stays empty, so the loop below also switches
        // off pawns of the field that the indicator's own contact callback has just lit.
        if (area && cardData && cardData->sign) lit = area->LivePawns();
        // Every other pawn off and those in the area on, without switching the ones that stay lit off and
        // on again each frame.
        if (BattleFieldSystem* field = BattleFieldSystem::Instance())
            for (const auto& ref : field->MyUnits)
                if (PawnUnit* pawn = ref.get(); pawn && std::find(lit.begin(), lit.end(), pawn) == lit.end())
                    pawn->SetHighlight(false);
        for (PawnUnit* pawn : lit) pawn->SetHighlight(true);
    });
}

void BattleInputControl::ResetAllUnitHighlights() {
    Guard("switching the highlights off", false, [] {
        BattleFieldSystem* field = BattleFieldSystem::Instance();
        if (!field) return;
        for (const auto& ref : field->MyUnits)
            if (PawnUnit* pawn = ref.get()) pawn->SetHighlight(false);
    });
}

void BattleInputControl::CancelCardDrag() {
    Guard("putting the card back", false, [this] {
        CardUI* view = DraggedView();
        if (view) {
            view->SetDragging(false);
            // The card flies back to its slot from where the finger let go of it.
            if (engine::GameObject* follower = dragFollower.get())
                view->transform().SetPosition(follower->transform().position());
            view->Refresh();
        }
        DestroyFollower();
    });
}

void BattleInputControl::TryActivateSkill(engine::Finger& finger) {
    Guard("playing the card", true, [&] {
        CardUI* view = DraggedView();
        SkillIndicator* area = skillIndicator ? skillIndicator->GetComponent<SkillIndicator>() : nullptr;
        if (!view) {
            // The card's view went away during the drag (the hand was rebuilt): nothing to play or put back.
            DestroyIndicator();
            ResetAllUnitHighlights();
            return;
        }
        if (!area) {
            // No indicator (its template never arrived): the card goes back rather than staying hidden.
            view->SetDragging(false);
            view->Refresh();
            return;
        }
        // Only a card with `sign` set needs a pawn that still exists in the circle; any other card
        // is played wherever it is released over the field, even with an empty list.
        if (cardData && cardData->sign && !area->IsValidPlacement()) {
            // Nobody under a card that needs pawns: it returns from the finger to its slot.
            view->SetDragging(false);
            const engine::Touch& t = finger.currentTouch();
            if (t.valid) view->transform().SetPosition({t.screenPosition.x, t.screenPosition.y, 0});
            view->Refresh();
        } else {
            view->HideInfo();
            // The pawns and the centre are taken while the indicator still exists; after
            // DestroyIndicator, GetCenter would return the origin.
            std::vector<PawnUnit*> pawns = area->LivePawns();
            engine::Vec3 center = GetCenter();
            // With the reference cleared, a failure in Use leads to a ForceReset that no longer
            // touches this view.
            currentDraggingCard.reset();  // the view is the card's no longer: playing it destroys it
            view->Use(center, pawns);
        }
        DestroyIndicator();
        ResetAllUnitHighlights();
    });
}

// Only forgets the references and destroys nothing, so the follower and the indicator have to be
// removed by the steps that run before it. activeTouchId_ keeps its old value, which counts only
// while activeFinger is set and is written anew at the next press.
void BattleInputControl::ResetDragState() {
    isFollowing = false;
    currentDragState = DragState::None;
    currentDraggingCard.reset();
    dragFollower.reset();
    cardData.reset();
    activeFinger = nullptr;
    engine::Log::Info("battle input: drag state reset");
}

// Works in any state, including with no drag at all, because each step accepts missing objects;
// enabling, disabling and destruction depend on that. The finger handlers stay hooked, so a new
// press can start a drag right away.
void BattleInputControl::ForceReset() {
    Guard("resetting the drag", false, [this] {
        DestroyIndicator();
        DestroyFollower();
        // The view is looked up through currentDraggingCard, so it has to be restored before that
        // reference is cleared below.
        if (CardUI* view = DraggedView()) {
            view->SetDragging(false);
            view->HideInfo();
        }
        currentDraggingCard.reset();
        ResetAllUnitHighlights();
        activeFinger = nullptr;
        isFollowing = false;
        currentDragState = DragState::None;
        cardData.reset();
    });
}

void BattleInputControl::DestroyIndicator() { Remove(skillIndicator); }
void BattleInputControl::DestroyFollower() { Remove(dragFollower); }

// This is the circle's centre, which lies kIndicatorOffsetY above the finger, and not the point
// under the finger.
engine::Vec3 BattleInputControl::GetCenter() const {
    engine::GameObject* indicator = skillIndicator.get();
    return indicator ? indicator->transform().position() : engine::Vec3{};
}
