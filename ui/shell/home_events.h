// The request to slide the home mode to one of its pages.
#pragma once

#include <string>

#include "core/events/ui_args.h"

struct HomeEvents {
    static constexpr const char* EVENT_HOME_ONSELECT_UI = "EVENT_HOME_ONSELECT_UI";
};

class HomePageArgs : public UIArgs {
public:
    /// The page name (without the home page prefix).
    std::string targetPage;
    /// Moving to a page further along the page order slides the content to the left.
    bool isMovingLeft = false;
    /// The neighbours of the target in the page order; empty at the ends.
    std::string leftPage;
    std::string rightPage;
    /// Never filled.
    std::string displayArgs;
};
