// The request to show a sub-page of a mode.
#pragma once

#include <string>

#include "core/events/ui_args.h"

struct ModeEvents {
    static constexpr const char* EVENT_MODE_ON_SUBPAGE_UI = "EVENT_MODE_ON_SUBPAGE_UI";
};

class ModeSubPageArgs : public UIArgs {
public:
    std::string modeName;
    std::string targetPage;
};
