// The home screen's input controller. It owns one set of the game's input actions and switches it on, and
// turns the touch-finger facility on for the whole game (the battle drag input listens to it too).
// One finger drags the cards of the lobby's formation grid. A finger pressed on a card (or on an open cell
// holding one) picks the card up, the card follows the finger 30 units below it while the hovered cell and
// the cells its buffs would reach light up, and the release places it: on another open cell it moves there
// (or swaps with the card standing there, both cells saved), on a locked cell, outside the grid or back on
// its own cell it returns. A release without any movement is a tap on the pressed cell (the card's detail,
// or the unit selector on an empty cell). A locked cell answers a press with a tip.
// The developer keys only work in debug mode: the screenshot action (F12) writes a PNG into the persistent
// data folder, and every key a feature registered (DeveloperKeys; the tournament's S) runs its handler.
//   InputControl::Instance()->Init();   // start-up: actions on, touch tracking on, finger handlers attached
// Only the first finger counts until it lifts; one that ends without a lift (the window lost focus) is
// dropped at the next frame and its card returns. UI drawn over a cell (a panel, the header) hides it
// from the press.
#pragma once

#include <memory>

#include "battle_ui/input/game_input_actions.h"
#include "core/base/singleton.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {
class Finger;
}
class UILobbyCardSlot;
class UILobbyGridSlot;

class InputControl : public Singleton<InputControl> {
public:
    /// Address of the controller's object template.
    static constexpr const char* kTemplateAddress = "InputControl";
    /// The screenshot's file name inside the persistent data folder.
    static constexpr const char* kScreenshotFileName = "screenshot.png";

    std::unique_ptr<GameInputActions> inputAction;

    /// Writes a screenshot of the next drawn frame to the persistent data folder.
    void CaptureScreenshot(engine::InputAction::CallbackContext& context);
    /// True when the developer keys work (the game is in debug mode).
    bool debugKeys() const { return debugKeys_; }

    /// A carried card stands this far below the finger.
    static constexpr float kCarryOffsetY = 30;
    /// Glide time of a carried card toward the finger.
    static constexpr float kCarrySeconds = 0.1f;
    /// Squared distance below which the finger counts as not moved.
    static constexpr float kUnmovedSqr = 1e-10f;

    /// The card being dragged, or none.
    engine::Ref<UILobbyCardSlot> selectingCardSlot;
    /// Where the finger went down.
    engine::Vec2 dragStartPosition;
    /// The cell the drag started on.
    engine::Ref<UILobbyGridSlot> originalGridSlot;
    /// The cell previewed as the swap partner, or none.
    engine::Ref<UILobbyGridSlot> moveGridSlot;
    /// The finger being followed, or none.
    engine::Finger* currentFinger = nullptr;
    /// The finger has moved since it went down.
    bool isMove = false;

    /// Creates and enables the input actions, turns touch tracking on, attaches the finger handlers and
    /// hooks the screenshot to the Debug map's Screenshot action; outside debug mode the Debug map stays off.
    void Init();
    void OnFingerDown(engine::Finger& finger);
    void OnFingerMove(engine::Finger& finger);
    void OnFingerUp(engine::Finger& finger);

    /// The world point under a screen position on the z = 0 plane, seen through the main camera; without a
    /// camera the screen position itself (with a warning).
    static engine::Vec3 GetWorldPosition(engine::Vec2 screenPosition);

    /// The `T` of the front-most UI element under `position` (or of its parents); false when that element
    /// has none (the UI covers the point). The carried card is looked through.
    template <class T>
    bool Raycast(engine::Vec2 position, T*& component) const;
    /// The first `T` of any UI element under `position`, whatever lies above it. The carried card is looked
    /// through.
    template <class T>
    bool RaycastAll(engine::Vec2 position, T*& component) const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool Carried(const engine::GameObject& go) const;
    /// Returns the carried card and forgets the drag.
    void CancelDrag();
    void EndDrag();
    bool attached_ = false;
    bool debugKeys_ = false;
};
