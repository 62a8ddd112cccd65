// The audio controller. Not built yet: Init does nothing.
#pragma once

#include "core/base/singleton.h"

class AudioControl : public Singleton<AudioControl> {
public:
    /// Address of the controller's object template.
    static constexpr const char* kTemplateAddress = "AudioControl";

    /// Not built yet: does nothing.
    void Init();
};
