#include "ui/time/time_manager.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "core/data/game_data.h"
#include "engine/core/log.h"
#include "ui/common/common_utility.h"

namespace {

using namespace std::chrono;

// A damaged save may hold any number; the calendar is asked only about the years a date can have.
int64_t InCalendar(int64_t timespan) {
    return std::clamp(timespan, CommonUtility::kMinTimespan, CommonUtility::kMaxTimespan);
}

int64_t StoredLoginTime() {
    const auto& save = GameData::userData;
    return save && save->userAccount ? save->userAccount->loginTime : 0;
}

year_month_day UtcDate(int64_t timespan) {
    return year_month_day{floor<days>(*CommonUtility::ConvertTimespanToDateTime(InCalendar(timespan)))};
}

// (year, day of the year) in the device's time zone.
std::pair<int, int> LocalDate(int64_t timespan) {
    time_t t = static_cast<time_t>(InCalendar(timespan));
    tm local{};
    if (!localtime_r(&t, &local)) return {0, 0};
    return {local.tm_year, local.tm_yday};
}

// (year, week): week 1 is the days up to the first Sunday, each later week starts on a Monday.
std::pair<int, int> YearWeek(int64_t timespan) {
    year_month_day date = UtcDate(timespan);
    sys_days jan1{date.year() / January / 1};
    int dayOfYear = static_cast<int>((sys_days{date} - jan1).count());
    int jan1FromMonday = static_cast<int>((weekday{jan1} - Monday).count());
    return {static_cast<int>(date.year()), (dayOfYear + jan1FromMonday) / 7 + 1};
}

}  // namespace

void TimeManager::Init() {
    // TODO(time service): loginTimespan from the platform clock, and the one-second tick.
}

void TimeManager::SetTempAFK() {
    // TODO(time service): secTempAFK = the current game time.
}

void TimeManager::UpdateTempAFKTime() {
    // TODO(time service): log secTempAFK and the seconds spent in the background.
}

engine::Task<bool> TimeManager::GetNetTime(std::function<void(int64_t)> /*onSuccess*/,
                                           std::function<void()> onFailure) {
    // TODO(time service): POST F_GET_TIME through the cloud-function client.
    engine::Log::Warning("server time is not available: no cloud-function client yet");
    if (onFailure) onFailure();
    co_return false;
}

bool TimeManager::CheckIsNewDay() { return LocalDate(loginTimespan) > LocalDate(StoredLoginTime()); }

bool TimeManager::CheckIsNewWeek() { return YearWeek(loginTimespan) != YearWeek(StoredLoginTime()); }

bool TimeManager::CheckIsNewMonth() {
    year_month_day base = UtcDate(loginTimespan), stored = UtcDate(StoredLoginTime());
    return std::pair(base.year(), base.month()) > std::pair(stored.year(), stored.month());
}

void TimeManager::UpdateLoginTime() {
    const auto& save = GameData::userData;
    if (!save || !save->userAccount) {
        engine::Log::Warning("no save loaded; the login time is not stored");
        return;
    }
    save->userAccount->SetUserLoginTime(loginTimespan);
}
