/*
 * Keeps the game's time as a base in Unix seconds plus a count of ticked seconds, and derives the
 * new-day, new-week and new-month checks and the reset countdowns from it. Init has to run first:
 * it sets the base, starts the tick and hands the clock to GameData. Update then raises the count
 * by at most one per frame, while GetNetTime replaces the base and leaves the count alone. The
 * checks compare the base with the stored login; the countdowns start from the running time. The
 * calendar helpers clamp their input, so a damaged save cannot take them out of range.
 */
#include "meta/time/time_manager.h"

#include <fmt/format.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "ui/common/common_utility.h"

namespace {

using namespace std::chrono;

int64_t SystemNow() { return duration_cast<seconds>(system_clock::now().time_since_epoch()).count(); }

// Process-wide: the clock and the way to the backend belong to one run of the engine.
std::function<int64_t()>& Clock() {
    static std::function<int64_t()> clock = SystemNow;
    return clock;
}
TimeManager::ServerTimeRequester& Requester() {
    static TimeManager::ServerTimeRequester requester;
    return requester;
}
// Registered during static initialisation. Clock and Requester are function-local statics, built
// on first use, so the hook does not depend on the order in which globals are set up. It puts both
// back to their defaults, so a clock or requester installed for one run does not carry over into
// the next.
[[maybe_unused]] const int kResetHook = engine::FrameLoop::AddResetHook([] {
    Clock() = SystemNow;
    Requester() = nullptr;
});

// A damaged save may hold any number; the calendar is asked only about the years a date can have.
int64_t InCalendar(int64_t timespan) {
    return std::clamp(timespan, CommonUtility::kMinTimespan, CommonUtility::kMaxTimespan);
}

int64_t StoredLoginTime() {
    const auto& save = GameData::userData;
    return save && save->userAccount ? save->userAccount->loginTime : 0;
}

// The conversion result is dereferenced unchecked, which relies on InCalendar having brought the
// value into range first.
sys_seconds UtcTime(int64_t timespan) { return *CommonUtility::ConvertTimespanToDateTime(InCalendar(timespan)); }

year_month_day UtcDate(int64_t timespan) { return year_month_day{floor<days>(UtcTime(timespan))}; }

// (year, day of the year) in the device's time zone.
std::pair<int, int> LocalDate(int64_t timespan) {
    time_t t = static_cast<time_t>(InCalendar(timespan));
    tm local{};
    if (!localtime_r(&t, &local)) return {0, 0};
    // The year comes first and tm_yday counts from 0, so the pairs compare in date order: 31
    // December 2023 is (123, 364) and 1 January 2024 is (124, 0).
    return {local.tm_year, local.tm_yday};
}

// (year, week): week 1 is the days up to the first Sunday, each later week starts on a Monday.
std::pair<int, int> YearWeek(int64_t timespan) {
    year_month_day date = UtcDate(timespan);
    sys_days jan1{date.year() / January / 1};
    int dayOfYear = static_cast<int>((sys_days{date} - jan1).count());
    // Weekday subtraction wraps round, so this is 0 for a Monday up to 6 for a Sunday. 1 January
    // 2023 was a Sunday (6): that day gives (0 + 6) / 7 + 1 = week 1, and Monday 2 January gives
    // (1 + 6) / 7 + 1 = week 2.
    int jan1FromMonday = static_cast<int>((weekday{jan1} - Monday).count());
    return {static_cast<int>(date.year()), (dayOfYear + jan1FromMonday) / 7 + 1};
}

int SecondsUntil(sys_seconds reset, sys_seconds now) {
    int64_t left = (reset - now).count();
    return static_cast<int>(std::clamp<int64_t>(left, 0, std::numeric_limits<int>::max()));
}

std::string DateText(int64_t timespan) {
    // Checked before UtcTime, which would clamp the value and print a believable but false date;
    // an out-of-range time appears as its plain number.
    if (timespan < CommonUtility::kMinTimespan || timespan > CommonUtility::kMaxTimespan)
        return std::to_string(timespan);
    sys_seconds time = UtcTime(timespan);
    sys_days day = floor<days>(time);
    year_month_day date{day};
    hh_mm_ss<seconds> clock{time - day};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} UTC", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count());
}

}  // namespace

void TimeManager::SetServerTimeRequester(ServerTimeRequester requester) { Requester() = std::move(requester); }

void TimeManager::SetDeviceClock(std::function<int64_t()> clock) { Clock() = clock ? std::move(clock) : SystemNow; }

int64_t TimeManager::DeviceNow() { return Clock()(); }

void TimeManager::Init() {
    loginTimespan = DeviceNow();
    ticking_ = true;
    nextTick_ = engine::Time::unscaledTimeAsDouble() + 1.0;
    engine::Ref<TimeManager> self = this;
    // The reference is tested on each call, so once this object is gone the time source falls back
    // to the device clock.
    GameData::SetTimeSource([self] { return self ? self->GetCurrentTimeSpan() : TimeManager::DeviceNow(); });
    engine::Log::Info("game clock set to {}", DateText(loginTimespan));
}

void TimeManager::OnDestroy() { ticking_ = false; }

void TimeManager::Update() {
    if (!ticking_) return;
    double now = engine::Time::unscaledTimeAsDouble();
    if (now < nextTick_) return;
    // Counted from when the wait ended: a long frame gives one tick, never a burst of them.
    nextTick_ = now + 1.0;
    ++secPassed;
    const auto& save = GameData::userData;
    if (save && save->userStats) {
        int& playTime = save->userStats->totalPlayTime;
        // The count stops at the largest int, since one more step would overflow.
        if (playTime < std::numeric_limits<int>::max()) ++playTime;
        if (playTime % 600 == 0) engine::Log::Info("another ten minutes played ({} s in all)", playTime);
    }
    TimeTickArgs args;
    args.secPassedSinceStart = secPassed;
    EventManager::TriggerEvent(TimeEvents::EVENT_TIME_TICK, &args);
}

int64_t TimeManager::GetCurrentTimeSpan() const {
    int64_t now = loginTimespan + secPassed;
    engine::Log::Info("game time {}", DateText(now));
    return now;
}

engine::Task<bool> TimeManager::GetNetTime(std::function<void(int64_t)> onSuccess, std::function<void()> onFailure) {
    // A copy, because the coroutine suspends below and the installed requester may be replaced or
    // reset in the meantime.
    ServerTimeRequester requester = Requester();
    if (!requester) {
        engine::Log::Warning("server time is not available: there is no cloud-function client");
        if (onFailure) onFailure();
        co_return false;
    }
    engine::Ref<TimeManager> self = this;
    NetTimeRequest request{kZone};
    nlohmann::json body = {{"zone", request.zone}};
    std::string function = kTimeFunction;
    std::string text = body.dump();
    engine::Task<NetReply> post = requester(std::move(function), std::move(text));
    NetReply reply = co_await post;
    // The object may have been destroyed during the wait. In that case no member is touched and
    // neither callback runs.
    if (!self) co_return false;
    switch (reply.outcome) {
        case NetOutcome::Success: {
            NetTimeData data;
            // With exceptions off, broken JSON gives a discarded value, which is not an object. It
            // therefore ends in the same failure branch as a missing timespan or one that is not
            // an integer.
            nlohmann::json parsed = nlohmann::json::parse(reply.body, nullptr, /*allow_exceptions=*/false);
            const nlohmann::json* timespan =
                parsed.is_object() && parsed.contains("timespan") ? &parsed["timespan"] : nullptr;
            if (!timespan || !timespan->is_number_integer()) {
                // An answer without a time is no success: the clock keeps its base.
                engine::Log::Warning("the server time reply holds no time");
                if (onFailure) onFailure();
                co_return false;
            }
            data.timespan = timespan->get<int64_t>();
            loginTimespan = data.timespan;
            // Runs after the base has changed but before the stored login is overwritten, so
            // inside this callback the new-day, new-week and new-month checks still compare the
            // server time with the previous login. The callback may also destroy this object,
            // hence the second test of self.
            if (onSuccess) onSuccess(data.timespan);
            if (!self) co_return true;
            const auto& save = GameData::userData;
            if (save && save->userAccount) save->userAccount->SetUserLoginTime(data.timespan);
            secAFK = GetAFKSeconds(data.timespan);
            engine::Log::Info("server time {}; idle for {} s", DateText(data.timespan), secAFK);
            co_return true;
        }
        case NetOutcome::Conflict:
            if (onFailure) onFailure();
            engine::Log::Warning("the server time request met a conflict");
            co_return false;
        case NetOutcome::Failure:
            if (onFailure) onFailure();
            co_return false;
        case NetOutcome::Timeout:
            co_return false;
    }
    co_return false;
}

int TimeManager::GetAFKSeconds(int64_t timespan) const {
    const auto& save = GameData::userData;
    int64_t saved = save && save->userAccount ? save->userAccount->saveTime : 0;
    if (saved == 0) return 0;
    // Computed in 64 bits: a damaged save time must not wrap around into a plausible number.
    int64_t idle = 0;
    // On overflow the sign of the true difference follows from comparing the operands, so the
    // result saturates on the correct side. In the ordinary case a save time later than timespan
    // gives a negative number: 1000 against 1400 is -400.
    if (__builtin_sub_overflow(timespan, saved, &idle))
        return timespan > saved ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return static_cast<int>(
        std::clamp<int64_t>(idle, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void TimeManager::SetTempAFK() { secTempAFK = GetCurrentTimeSpan(); }

void TimeManager::UpdateTempAFKTime() {
    int64_t now = GetCurrentTimeSpan();
    engine::Log::Info("back from the background (left at {}), {} s of game time since", DateText(secTempAFK),
                      now - secTempAFK);
}

bool TimeManager::CheckIsPass10Min() const {
    const auto& save = GameData::userData;
    int playTime = save && save->userStats ? save->userStats->totalPlayTime : 0;
    // Zero is a multiple too, so this is also true without a save or its stats and before the
    // first second is counted.
    return playTime % 600 == 0;
}

bool TimeManager::CheckIsNewDay() { return LocalDate(loginTimespan) > LocalDate(StoredLoginTime()); }

// The year is part of the pair, so a change of year counts as a new week even in the middle of
// one: Tuesday 31 December 2024 and Wednesday 1 January 2025 differ.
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

int TimeManager::GetSecondUntilNextDay() const {
    sys_seconds now = UtcTime(GetCurrentTimeSpan());
    return SecondsUntil(floor<days>(now) + days{1}, now);
}

int TimeManager::GetSecondsUntilNextWeek() const {
    sys_seconds now = UtcTime(GetCurrentTimeSpan());
    sys_days today = floor<days>(now);
    int d = static_cast<int>(weekday{today}.c_encoding());  // Sunday 0 ... Saturday 6
    // Days to the coming Monday: Sunday (0) gives 8 % 7 = 1, Wednesday (3) gives 5, Saturday (6)
    // gives 2. Monday (1) gives 0, which the next line turns into a full week so that the
    // countdown does not stand at zero all day.
    int ahead = (8 - d) % 7;
    if (ahead == 0) ahead = 7;
    return SecondsUntil(today + days{ahead}, now);
}

int TimeManager::GetSecondUntilNextMonth() const {
    sys_seconds now = UtcTime(GetCurrentTimeSpan());
    year_month_day date{floor<days>(now)};
    // Adding the month to a year_month rather than to the full date avoids days that do not exist,
    // such as 31 February, and carries December over into January of the next year.
    year_month next = date.year() / date.month() + months{1};
    return SecondsUntil(sys_days{next / 1}, now);
}

int TimeManager::GetSecondUntilResetDate(DurationType resetType) const {
    switch (resetType) {
        case DurationType::Monthly:
            return GetSecondUntilNextMonth();
        case DurationType::Weekly:
            return GetSecondsUntilNextWeek();
        // Daily, Day3 and Endless all end up here.
        default:
            return GetSecondUntilNextDay();
    }
}
