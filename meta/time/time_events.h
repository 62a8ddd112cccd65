// The time service's tick, the server-time exchange and the reset periods.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/base_args.h"

struct TimeEvents {
    /// Raised once a second of real time (pauses and battle speed do not change it).
    static constexpr const char* EVENT_TIME_TICK = "EVENT_TIME_TICK";
};

class TimeTickArgs : public BaseArgs {
public:
    /// Seconds ticked since the start of this run.
    int secPassedSinceStart = 0;
};

/// The body of the server-time request.
struct NetTimeRequest {
    std::string zone;
};

/// The server-time reply.
struct NetTimeData {
    /// Unix seconds.
    int64_t timespan = 0;
};

/// The periods a reset can follow.
enum class DurationType { Daily = 0, Weekly = 1, Monthly = 2, Day3 = 3, Endless = 4 };
