// The game's clock for one run: the device's Unix time read at start-up plus the seconds ticked since.
// It ticks once a second of real time (EVENT_TIME_TICK; pauses, battle speed and the background do not
// count), adds each second to the save's play time, tells whether a new day, week or month has begun since
// the stored login, and gives the seconds left until the daily, weekly and monthly resets. It also stamps
// the save time of every save.
//   int64_t now = TimeManager::Instance()->GetCurrentTimeSpan();
//   int left = TimeManager::Instance()->GetSecondUntilResetDate(DurationType::Weekly);
//   bool ok = co_await TimeManager::Instance()->GetNetTime(onTime, onFailed);
// The server time goes through the cloud-function client, which installs itself as the requester
// (SetServerTimeRequester); without one every request fails at once (onFailure, false), it never hangs.
// Calendar rules: the new-day check uses the device's time zone, everything else UTC.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/base/singleton.h"
#include "core/data/date_time_checks.h"
#include "engine/task/task.h"
#include "meta/time/time_events.h"

class TimeManager : public Singleton<TimeManager>, public DateTimeChecks {
public:
    /// The `zone` sent with the server-time request.
    static constexpr const char* kZone = "UTC";
    /// The cloud function that answers the server time.
    static constexpr const char* kTimeFunction = "F_GET_TIME";

    /// How a server request ended.
    enum class NetOutcome { Success, Conflict, Failure, Timeout };
    struct NetReply {
        NetOutcome outcome = NetOutcome::Failure;
        /// The reply's text (its JSON) on success.
        std::string body;
    };
    /// Posts `jsonBody` to the cloud function `functionName` and gives how it ended.
    using ServerTimeRequester = std::function<engine::Task<NetReply>(std::string functionName, std::string jsonBody)>;

    /// The cloud-function client's way to the backend (an empty one removes it). Reset with the engine.
    static void SetServerTimeRequester(ServerTimeRequester requester);
    /// The device's clock in Unix seconds; tests put their own (an empty one restores the device's).
    static void SetDeviceClock(std::function<int64_t()> clock);
    /// The device's current Unix time.
    static int64_t DeviceNow();

    /// Unix seconds of the clock's base.
    int64_t loginTimespan = 0;
    /// Seconds ticked since the base was set.
    int32_t secPassed = 0;
    /// Idle seconds since the last save, worked out when the server time arrives.
    int64_t secAFK = 0;
    /// The game time when the application last went to the background.
    int64_t secTempAFK = 0;

    /// Sets the base from the device clock, starts the one-second tick and stamps saves with this clock.
    void Init();
    /// The game's current Unix time: the base plus the seconds ticked (also written to the log as a date).
    int64_t GetCurrentTimeSpan() const;
    /// Asks the backend for the server time. Success: the base becomes the server time (the ticked seconds
    /// stay on top of it), `onSuccess(server time)`, the login time is stored and the idle seconds worked
    /// out; true. A conflict or failure calls `onFailure`; a time-out calls nothing; both give false.
    engine::Task<bool> GetNetTime(std::function<void(int64_t)> onSuccess, std::function<void()> onFailure);
    /// `timespan` minus the save's save time (saturated to 32 bits), or 0 when no save time is stored.
    int GetAFKSeconds(int64_t timespan) const;
    /// Notes the game time as the application goes to the background.
    void SetTempAFK();
    /// Logs how long the application was in the background (changes nothing).
    void UpdateTempAFKTime();
    /// True when the total play time is a multiple of ten minutes.
    bool CheckIsPass10Min() const;

    /// True when the base's calendar date in the device's time zone is later than the stored login's.
    bool CheckIsNewDay() override;
    /// True when the base and the stored login (UTC) lie in different weeks: a year's week 1 starts on
    /// 1 January, each later week on a Monday. Also true when the base is earlier.
    bool CheckIsNewWeek() override;
    /// True when the base's month (UTC) is later than the stored login's.
    bool CheckIsNewMonth() override;
    /// Stores the base as the save's login time (and as its register time on the first login).
    void UpdateLoginTime() override;

    /// Seconds to the next 00:00 UTC (86,400 exactly at midnight).
    int GetSecondUntilNextDay() const;
    /// Seconds to the next Monday 00:00 UTC (a whole week on a Monday at midnight).
    int GetSecondsUntilNextWeek() const;
    /// Seconds to the first day of the next month, 00:00 UTC.
    int GetSecondUntilNextMonth() const;
    /// The month countdown for Monthly, the week countdown for Weekly, the day countdown for the others.
    int GetSecondUntilResetDate(DurationType resetType) const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool ticking_ = false;
    double nextTick_ = 0;
};
