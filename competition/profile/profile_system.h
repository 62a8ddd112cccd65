// The player's profile. Not built yet: Init does nothing; the page name is what the header's hub uses.
#pragma once

#include "core/base/singleton.h"

class ProfileSystem : public Singleton<ProfileSystem> {
public:
    /// Name of the profile page (also the header's profile hub).
    static constexpr const char* kPageName = "Profile";

    /// Copies the saved avatar into the selected one.
    void Init();
};
