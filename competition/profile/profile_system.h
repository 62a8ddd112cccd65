// The player's profile.
#pragma once

#include "core/base/singleton.h"

class ProfileSystem : public Singleton<ProfileSystem> {
public:
    /// Copies the saved avatar into the selected one.
    void Init();
};
