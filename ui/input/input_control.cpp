/*
 * Holds the input actions from Init until OnDestroy and serves two developer inputs by different
 * routes: the screenshot arrives as a listener call from its action, while the round key is polled
 * in Update. Until Init has run, debugKeys_ is false and the round key is ignored.
 */
#include "ui/input/input_control.h"

#include <string>

#include "competition/match/match_system.h"
#include "core/flow/game.h"
#include "engine/core/log.h"
#include "engine/input/finger.h"
#include "engine/input/keyboard.h"
#include "engine/platform/paths.h"
#include "engine/render/screen_capture.h"

void InputControl::Init() {
    inputAction = std::make_unique<GameInputActions>();
    inputAction->Enable();
    engine::Fingers::Enable();
    inputAction->Debug().Screenshot().performed.AddListener(this, &InputControl::CaptureScreenshot);
    // The developer keys are not for players: without debug mode their map stays off.
    Game* game = Game::Instance();
    // Debug mode is read once, here; changing it later affects neither the round key nor the Debug
    // map. Having no Game counts as not debugging.
    debugKeys_ = game && game->isDebugMode;
    if (!debugKeys_) inputAction->Debug().Disable();
}

void InputControl::CaptureScreenshot(engine::InputAction::CallbackContext&) {
    std::string path = engine::Paths::persistentDataPath() + "/" + kScreenshotFileName;
    if (engine::ScreenCapture::CaptureScreenshot(path)) engine::Log::Info("screenshot: {}", path);
}

void InputControl::TriggerNextRound() {
    MatchSystem* match = MatchSystem::Instance();
    if (!match) {
        engine::Log::Warning("no tournament is running: the next round key does nothing");
        return;
    }
    match->ProceedToNextRound();
    engine::Log::Info("the tournament went on to its next round");
}

void InputControl::Update() {
    // A failing round step is left to the frame loop, which logs it.
    if (debugKeys_ && engine::Keyboard::WasPressedThisFrame(engine::Key::S)) TriggerNextRound();
}

void InputControl::OnDestroy() {
    // Without an Init there is no listener to remove and no Enable of the fingers to balance.
    if (!inputAction) return;
    inputAction->Disable();
    inputAction->Debug().Screenshot().performed.RemoveListener(this, &InputControl::CaptureScreenshot);
    engine::Fingers::Disable();
}
