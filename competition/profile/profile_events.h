// Events of the profile page.
#pragma once

#include "core/events/ui_args.h"

struct ProfileEvents {
    static constexpr const char* EVENT_PROFILE_REFRESH_UI = "EVENT_PROFILE_REFRESH_UI";
};

/// The profile page redraws from the save; the payload carries nothing of its own.
class ProfileRefreshArgs : public UIArgs {};
