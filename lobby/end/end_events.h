// The events of the end-of-battle results.
#pragma once

#include "core/events/ui_args.h"

struct EndEvents {
    /// The results of a finished run are ready to be shown.
    static constexpr const char* EVENT_END_OPEN_UI = "EVENT_END_OPEN_UI";
    /// The results were closed.
    static constexpr const char* EVENT_END_CLOSE_UI = "EVENT_END_CLOSE_UI";
};

class EndResultArgs : public UIArgs {
public:
    bool isWin = false;
    int battleRoom = 0;
    int battleRoomMax = 0;
    int battleCoin = 0;
};
