// Events of the transition cover page.
#pragma once

#include "core/events/ui_args.h"

struct TransitionEvents {
    static constexpr const char* EVENT_TRANSITION_OPEN_UI = "EVENT_TRANSITION_OPEN_UI";
    static constexpr const char* EVENT_TRANSITION_CLOSE_UI = "EVENT_TRANSITION_CLOSE_UI";
};

class TransitionArgs : public UIArgs {};
