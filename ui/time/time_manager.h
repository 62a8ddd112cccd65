// The game's clock for one run. Built so far: the new-day, new-week and new-month checks against the save's
// login time and the login stamp. Not built yet: Init, the tick and the background times do nothing, and
// GetNetTime always fails (no cloud-function client).
#pragma once

#include <cstdint>
#include <functional>

#include "core/base/singleton.h"
#include "core/data/date_time_checks.h"
#include "engine/task/task.h"

class TimeManager : public Singleton<TimeManager>, public DateTimeChecks {
public:
    /// Unix seconds of the clock's base.
    int64_t loginTimespan = 0;
    /// Seconds ticked since the base was set.
    int32_t secPassed = 0;
    /// The game time when the application last went to the background.
    int64_t secTempAFK = 0;

    /// Not built yet: does nothing.
    void Init();
    /// Not built yet: does nothing.
    void SetTempAFK();
    /// Not built yet: does nothing.
    void UpdateTempAFKTime();
    /// Not built yet: calls `onFailure` and gives false.
    engine::Task<bool> GetNetTime(std::function<void(int64_t)> onSuccess, std::function<void()> onFailure);

    /// True when the base's calendar date in the device's time zone is later than the stored login's.
    bool CheckIsNewDay() override;
    /// True when the base and the stored login (UTC) lie in different weeks: a year's week 1 starts on
    /// 1 January, each later week on a Monday. Also true when the base is earlier.
    bool CheckIsNewWeek() override;
    /// True when the base's month (UTC) is later than the stored login's.
    bool CheckIsNewMonth() override;
    /// Stores the base as the save's login time (and as its register time on the first login).
    void UpdateLoginTime() override;
};
