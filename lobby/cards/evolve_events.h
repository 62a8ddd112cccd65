// The evolve page's request: the card before and after one stage step.
#pragma once

#include <string>

#include "core/events/ui_args.h"

struct EvolveEvents {
    static constexpr const char* EVENT_EVOLVE_REFRESH_UI = "EVENT_EVOLVE_REFRESH_UI";
};

class EvolveArgs : public UIArgs {
public:
    std::string oldUnitName;
    std::string newUnitName;
    int oldUnitStage = 0;
    int newUnitStage = 0;
};
