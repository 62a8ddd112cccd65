/*
 * Turns finger events into changes of the formation grid through state kept between calls. A press
 * fills originalGridSlot and selectingCardSlot, a move previews a swap in moveGridSlot, and only
 * the release calls ClearCardData and PlaceCard. Release and lost finger both end in EndDrag,
 * which wipes that state, so the next press starts from empty references. The hit tests read
 * selectingCardSlot to skip the carried card, so it has to stay set until the release has found
 * its target.
 */
#include "lobby/input/input_control.h"

#include <string>
#include <vector>

#include "core/flow/developer_keys.h"
#include "core/flow/game.h"
#include "core/locale/localization.h"
#include "engine/core/log.h"
#include "engine/input/finger.h"
#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/render/screen_capture.h"
#include "engine/ui/ui_system.h"
#include "lobby/common/lobby_texts.h"
#include "lobby/grid/ui_lobby_card_slot.h"
#include "lobby/grid/ui_lobby_grid.h"
#include "lobby/grid/ui_lobby_grid_slot.h"
#include "meta/tips/tip_manager.h"

namespace {

// Compares squared lengths, which spares a square root. The limit of 1e-10 is a distance of
// 0.00001, so a shift of one unit (1 against 1e-10) is movement and in practice only a resting
// finger passes.
bool Unmoved(engine::Vec2 a, engine::Vec2 b) {
    engine::Vec2 d{a.x - b.x, a.y - b.y};
    return d.x * d.x + d.y * d.y < InputControl::kUnmovedSqr;
}

UILobbyGrid* Grid() { return UILobbyGrid::Instance(); }

}  // namespace

engine::Vec3 InputControl::GetWorldPosition(engine::Vec2 screenPosition) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Warning("no main camera: the screen position stands for the world point");
        return {screenPosition.x, screenPosition.y, 0};
    }
    engine::Vec3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
    world.z = 0;
    return world;
}

// The hits are taken front-most first and only as far as needed: the UI behind the answer is not walked.
template <class T>
bool InputControl::Raycast(engine::Vec2 position, T*& component) const {
    component = nullptr;
    // The callback's return value steers the walk: true goes on to the next hit behind, false ends
    // it.
    engine::UISystem::RaycastUntil(position, [&](const engine::RaycastResult& hit) {
        if (!hit.gameObject || Carried(*hit.gameObject)) return true;
        // The front-most element decides: one without a T covers whatever lies below it.
        component = hit.gameObject->GetComponentInParent<T>();
        return false;
    });
    return component != nullptr;
}

template <class T>
bool InputControl::RaycastAll(engine::Vec2 position, T*& component) const {
    component = nullptr;
    engine::UISystem::RaycastUntil(position, [&](const engine::RaycastResult& hit) {
        if (!hit.gameObject || Carried(*hit.gameObject)) return true;
        component = hit.gameObject->GetComponentInParent<T>();
        // Going on while the result is null is the difference from Raycast: a card lying over a
        // cell does not stop the search for that cell.
        return component == nullptr;
    });
    return component != nullptr;
}

// The template bodies live in this .cpp, so another source file can link only against the
// instantiations listed here. A new component type used elsewhere needs its own line.
template bool InputControl::Raycast<UILobbyCardSlot>(engine::Vec2, UILobbyCardSlot*&) const;
template bool InputControl::Raycast<UILobbyGridSlot>(engine::Vec2, UILobbyGridSlot*&) const;
template bool InputControl::RaycastAll<UILobbyGridSlot>(engine::Vec2, UILobbyGridSlot*&) const;

bool InputControl::Carried(const engine::GameObject& go) const {
    return selectingCardSlot && go.transform().IsChildOf(&selectingCardSlot->transform());
}

void InputControl::Init() {
    if (!inputAction) {
        inputAction = std::make_unique<GameInputActions>();
        inputAction->Enable();
        inputAction->Debug().Screenshot().performed.AddListener(this, &InputControl::CaptureScreenshot);
        // The developer keys are not for players: without debug mode their map stays off.
        Game* game = Game::Instance();
        // Decided once, on the first Init. If Game does not exist by then the keys are off, and a
        // later Init does not look again.
        debugKeys_ = game && game->isDebugMode;
        if (!debugKeys_) inputAction->Debug().Disable();
    }
    engine::Fingers::Enable();
    // A repeated Init must not attach the handlers twice, or one press would be handled two times.
    if (attached_) return;
    engine::Fingers::onFingerDown.AddListener(this, &InputControl::OnFingerDown);
    engine::Fingers::onFingerMove.AddListener(this, &InputControl::OnFingerMove);
    engine::Fingers::onFingerUp.AddListener(this, &InputControl::OnFingerUp);
    attached_ = true;
}

void InputControl::CaptureScreenshot(engine::InputAction::CallbackContext&) {
    std::string path = engine::Paths::persistentDataPath() + "/" + kScreenshotFileName;
    if (engine::ScreenCapture::CaptureScreenshot(path)) engine::Log::Info("screenshot: {}", path);
}

// The listeners hold a pointer to this object, so they are removed before it goes away.
void InputControl::OnDestroy() {
    if (inputAction) {
        inputAction->Disable();
        inputAction->Debug().Screenshot().performed.RemoveListener(this, &InputControl::CaptureScreenshot);
    }
    if (attached_) {
        engine::Fingers::onFingerDown.RemoveListener(this, &InputControl::OnFingerDown);
        engine::Fingers::onFingerMove.RemoveListener(this, &InputControl::OnFingerMove);
        engine::Fingers::onFingerUp.RemoveListener(this, &InputControl::OnFingerUp);
        attached_ = false;
    }
    engine::Fingers::Disable();
}

void InputControl::Update() {
    // A failing developer key is left to the frame loop, which logs it.
    if (debugKeys_) DeveloperKeys::RunPressed();
    // A finger that ended without a lift sends nothing more: its drag ends here, the card goes home.
    if (currentFinger && !currentFinger->isActive()) {
        engine::Log::Info("lobby drag: the finger was lost; the card returns");
        CancelDrag();
    }
}

void InputControl::OnFingerDown(engine::Finger& finger) {
    if (currentFinger) {
        if (currentFinger->isActive()) return;  // a second finger during a drag
        // A new press can arrive before Update has noticed the lost finger. Cancelling here clears
        // the old drag before the new one writes its references.
        CancelDrag();
    }
    currentFinger = &finger;
    engine::Vec2 p = finger.screenPosition();
    isMove = false;

    UILobbyCardSlot* card = nullptr;
    UILobbyGridSlot* cell = nullptr;
    if (Raycast(p, card) && card->boundGridSlot) {
        originalGridSlot = card->boundGridSlot.get();
        selectingCardSlot = card;
        dragStartPosition = p;
        card->Drag();
        if (UILobbyGrid* grid = Grid()) grid->MoveOnVfx(card, originalGridSlot->x, originalGridSlot->y);
    } else if (Raycast(p, cell)) {
        if (cell->isLocked) {
            TipManager::Show(Localization::Get(LobbyTexts::TIP_CELL_LOCKED));
            // currentFinger stays set while both slot references stay null: this finger still
            // blocks a second one, and its release only cleans up.
            return;
        }
        originalGridSlot = cell;
        if (cell->hasCard()) {
            selectingCardSlot = cell->cardObject.get();
            selectingCardSlot->Drag();
            if (UILobbyGrid* grid = Grid()) grid->MoveOnVfx(selectingCardSlot.get(), cell->x, cell->y);
        } else {
            selectingCardSlot = nullptr;
        }
        dragStartPosition = p;
    }
}

void InputControl::OnFingerMove(engine::Finger& finger) {
    // A press on an empty cell carries no card, so its moves are ignored and isMove stays false.
    if (&finger != currentFinger || !selectingCardSlot) return;
    engine::Vec2 p = finger.screenPosition();
    // Once isMove is set the test no longer holds the card back. Pressed at (100, 100), moved to
    // (101, 100) and back again, the finger still drags although it is on its starting point.
    if (Unmoved(dragStartPosition, p) && !isMove) return;
    isMove = true;
    selectingCardSlot->MoveTo({p.x, p.y - kCarryOffsetY, 0}, kCarrySeconds);
    UILobbyGrid* grid = Grid();

    UILobbyCardSlot* other = nullptr;
    UILobbyGridSlot* cell = nullptr;
    if (Raycast(p, other)) {
        // A card already previewed as the partner is left alone; otherwise each further move event
        // over it would start its glide to the origin again.
        if (other == selectingCardSlot.get() || !other->boundGridSlot || other->boundGridSlot == moveGridSlot) return;
        other->MoveToSlot(originalGridSlot.get());
        moveGridSlot = other->boundGridSlot.get();
        // The card under the finger covers its cell: that cell is the one lit.
        if (grid) grid->MoveOnVfx(selectingCardSlot.get(), moveGridSlot->x, moveGridSlot->y);
    } else if (Raycast(p, cell)) {
        if (grid) grid->MoveOnVfx(selectingCardSlot.get(), cell->x, cell->y);
        if (cell->isLocked) return;
        // When the partner has glided away, the finger is over its bare cell. That cell equals
        // moveGridSlot, so the preview survives; a different open cell ends it.
        if (moveGridSlot && moveGridSlot != cell) moveGridSlot = nullptr;
        if (cell != originalGridSlot.get() && cell != moveGridSlot.get() && cell->hasCard()) moveGridSlot = cell;
    } else {
        moveGridSlot = nullptr;
    }
}

void InputControl::OnFingerUp(engine::Finger& finger) {
    if (&finger != currentFinger) return;
    // EndDrag does not touch currentFinger. Left set, it would make Update take the lifted finger
    // for a lost one.
    currentFinger = nullptr;
    engine::Vec2 p = finger.screenPosition();
    UILobbyGrid* grid = Grid();

    if (UILobbyCardSlot* card = selectingCardSlot.get()) {
        UILobbyGridSlot* origin = originalGridSlot.get();
        UILobbyGridSlot* target = nullptr;
        // The search goes past covering elements, so a card standing on the target cell does not
        // hide the cell from the drop.
        RaycastAll(p, target);
        bool unmoved = Unmoved(dragStartPosition, p);
        if (!target) {
            if (unmoved && origin) {
                origin->OnClick();
            } else {
                card->Reset();
                engine::Log::Info("lobby drag: dropped outside the grid; the card returns");
            }
        } else if (target == origin) {
            engine::Vec3 at = target->transform().position();
            card->transform().SetPosition({at.x, at.y, at.z - 1});
            // Uses isMove, not the distance: a card carried away and brought back to the exact
            // press point is placed, not clicked.
            if (isMove) {
                if (grid) grid->OnPlaceVfx(target->x, target->y);
            } else {
                target->OnClick();
            }
            card->Reset();
            engine::Log::Info("lobby drag: back on its own cell");
        } else if (target->isLocked || !origin) {
            card->Reset();
            engine::Log::Info("lobby drag: dropped on a locked cell; the card returns");
        } else if (target == moveGridSlot.get() || target->hasCard()) {
            // The partner is read before ClearCardData empties the cell. Both cells are cleared
            // before either is filled, so neither card is placed on a cell still holding the
            // other. With A dragged from (0, 0) onto B at (1, 0), A ends at (1, 0) and B at (0,
            // 0). If the target holds no card, the origin is given null.
            UILobbyCardSlot* other = target->hasCard() ? target->cardObject.get() : nullptr;
            target->ClearCardData();
            origin->ClearCardData();
            target->PlaceCard(card, true);
            origin->PlaceCard(other, true);
            if (grid) grid->OnPlaceVfx(target->x, target->y);
            engine::Log::Info("lobby drag: swapped with cell ({}, {})", target->x, target->y);
        } else {
            origin->ClearCardData();
            target->PlaceCard(card, true);
            if (grid) grid->OnPlaceVfx(target->x, target->y);
            engine::Log::Info("lobby drag: moved to cell ({}, {})", target->x, target->y);
        }
        if (selectingCardSlot) selectingCardSlot->Drop();
    } else if (UILobbyGridSlot* origin = originalGridSlot.get()) {
        UILobbyGridSlot* target = nullptr;
        // No movement test applies here: a finger that wandered off an empty cell and came back
        // still counts as a tap.
        if (RaycastAll(p, target) && target == origin) origin->OnClick();
    }
    EndDrag();
}

void InputControl::CancelDrag() {
    currentFinger = nullptr;
    if (selectingCardSlot) selectingCardSlot->Reset();
    EndDrag();
}

void InputControl::EndDrag() {
    // Runs before moveGridSlot is cleared, as that is the only link to the previewed card. After a
    // cancelled drag this is the partner; after a swap the cell already holds the dropped card,
    // which gets the Reset instead.
    if (moveGridSlot && moveGridSlot->hasCard()) moveGridSlot->cardObject->Reset();
    moveGridSlot = nullptr;
    if (UILobbyGrid* grid = Grid()) grid->CloseAllVfx();
    isMove = false;
    selectingCardSlot = nullptr;
    originalGridSlot = nullptr;
}
