// The player's profile. Not built yet: Init does nothing.
#pragma once

#include "core/base/singleton.h"

class ProfileSystem : public Singleton<ProfileSystem> {
public:
    /// Not built yet: does nothing.
    void Init();
};
