// The home screen's input. Not built yet: Init does nothing.
#pragma once

#include "core/base/singleton.h"

class InputControl : public Singleton<InputControl> {
public:
    /// Address of the controller's object template.
    static constexpr const char* kTemplateAddress = "InputControl";

    /// Not built yet: does nothing.
    void Init();
};
