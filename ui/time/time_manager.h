// The game's clock for one run: the Unix time read at start-up plus the seconds ticked since.
#pragma once

#include <cstdint>
#include <functional>

#include "core/base/singleton.h"
#include "engine/task/task.h"

class TimeManager : public Singleton<TimeManager> {
public:
    /// Unix seconds of the clock's base.
    int64_t loginTimespan = 0;
    /// Seconds ticked since the base was set.
    int32_t secPassed = 0;
    /// The game time when the application last went to the background.
    int64_t secTempAFK = 0;

    /// Sets the clock's base and starts the one-second tick.
    void Init();
    /// Remembers when the application went to the background.
    void SetTempAFK();
    /// Logs how long the application was in the background.
    void UpdateTempAFKTime();
    /// Asks the backend for the server time; true when it answered.
    engine::Task<bool> GetNetTime(std::function<void(int64_t)> onSuccess, std::function<void()> onFailure);
};
