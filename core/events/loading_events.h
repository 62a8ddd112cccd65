// Events of the start-up's loading screen: the progress, the end of loading and a stage that failed.
#pragma once

#include <string>

#include "core/events/ui_args.h"

struct LoadingEvents {
    /// The start-up's progress; payload LoadingProgressArgs.
    static constexpr const char* EVENT_LOADING_REFRESH_UI = "EVENT_LOADING_REFRESH_UI";
    /// The start-up is over; payload a fresh LoadingProgressArgs (progress 0).
    static constexpr const char* EVENT_LOADING_CLOSE_UI = "EVENT_LOADING_CLOSE_UI";
    /// A start-up stage failed and the game cannot go on; payload LoadingFailedArgs.
    static constexpr const char* EVENT_LOADING_FAILED_UI = "EVENT_LOADING_FAILED_UI";
};

class LoadingProgressArgs : public UIArgs {
public:
    /// 0 to 1.
    float currentProgress = 0;
};

class LoadingFailedArgs : public UIArgs {
public:
    /// The stage that failed ("basic set-up").
    std::string stage;
    /// What went wrong, for the player and the log.
    std::string message;
};
