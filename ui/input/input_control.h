// The home screen's input controller: it owns one set of the game's input actions and switches it on,
// turns the touch-finger facility on for the whole game (the battle drag input listens to it too), and
// carries two developer keys that only work in debug mode: the screenshot action (F12) writes a PNG into
// the persistent data folder, and S advances the running tournament by a round.
//   input.AddComponent<InputControl>().Init();          // start-up, once
// The lobby's formation-grid drag comes with the lobby grid.
#pragma once

#include <memory>

#include "battle_ui/input/game_input_actions.h"
#include "core/base/singleton.h"

class InputControl : public Singleton<InputControl> {
public:
    /// Address of the controller's object template.
    static constexpr const char* kTemplateAddress = "InputControl";
    /// The screenshot's file name inside the persistent data folder.
    static constexpr const char* kScreenshotFileName = "screenshot.png";

    std::unique_ptr<GameInputActions> inputAction;

    /// Creates and enables the input actions, turns touch tracking on and hooks the screenshot to the
    /// Debug map's Screenshot action; outside debug mode the Debug map stays off.
    void Init();
    /// Writes a screenshot of the next drawn frame to the persistent data folder.
    void CaptureScreenshot(engine::InputAction::CallbackContext& context);
    /// Advances the tournament by a round when one exists (a warning otherwise).
    void TriggerNextRound();
    /// True when the developer keys work (the game is in debug mode).
    bool debugKeys() const { return debugKeys_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool debugKeys_ = false;
};
