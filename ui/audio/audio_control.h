// The audio controller: music, ambience and effect sources with the stored sound settings.
#pragma once

#include "core/base/singleton.h"

class AudioControl : public Singleton<AudioControl> {
public:
    /// Address of the controller's object template.
    static constexpr const char* kTemplateAddress = "AudioControl";

    /// Adds the three sources and applies the stored sound and music settings.
    void Init();
};
