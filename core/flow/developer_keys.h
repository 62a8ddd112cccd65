// The developer keys a feature adds from its own folder. In debug mode the lobby's input controller runs,
// each frame, the handler of every registered key pressed in it (in the order the keys were registered);
// outside debug mode nothing runs them.
//   DeveloperKeys::Register(engine::Key::S, [] { MatchSystem::TriggerNextRound(); });
// A key has one handler: registering it again replaces the earlier one.
#pragma once

#include <functional>

#include "engine/input/keyboard.h"

class DeveloperKeys {
public:
    /// Makes `onPressed` what the key `key` does.
    static void Register(engine::Key key, std::function<void()> onPressed);
    /// Runs the handler of each registered key pressed this frame. A handler's failure is not caught here.
    static void RunPressed();
};
