// The home screen's input: the game's input actions, touch tracking and the lobby grid's card drag.
#pragma once

#include "core/base/singleton.h"

class InputControl : public Singleton<InputControl> {
public:
    /// Address of the controller's object template.
    static constexpr const char* kTemplateAddress = "InputControl";

    /// Creates and enables the input actions and turns on touch tracking.
    void Init();
};
