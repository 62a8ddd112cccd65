// The acting overlay's requests. Both are raised without a payload.
#pragma once

#include "core/events/base_args.h"

struct ActingEvents {
    /// Show the blocker.
    static constexpr const char* EVENT_ON_ACTING = "OnActingUI";
    /// Hide it.
    static constexpr const char* EVENT_STOP_ACTING = "StopActingUI";
};

class ActingArgs : public BaseArgs {};
