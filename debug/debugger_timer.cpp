/*
 * Shows the account's times as UTC text and moves the saved login time back. The calendar work
 * sits in two static functions that touch no state, while the rest reads the account from GameData
 * anew on each call and does nothing without one. Ticks arrive through EventManager between
 * OnEnable and OnDisable, and the server time arrives later through a callback.
 */
#include "debug/debugger_timer.h"

#include <chrono>
#include <cstdio>

#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/task/task.h"
#include "engine/ui/text.h"
#include "meta/time/time_events.h"
#include "meta/time/time_manager.h"
#include "ui/common/common_utility.h"

namespace {
constexpr int64_t kFiveMinutes = 5 * 60;
ServerAccountData* Account() {
    auto& save = GameData::userData;
    return save && save->userAccount ? save->userAccount.get() : nullptr;
}
}  // namespace

int64_t DebuggerTimer::ShiftLoginTime(int64_t unixSeconds, int days, int months) {
    using namespace std::chrono;
    sys_seconds t{seconds{unixSeconds}};
    // floor rounds down even before 1970, so the time of day stays within 0 to 86399 seconds: -1
    // gives the day before the epoch and 86399.
    sys_days day = floor<std::chrono::days>(t);
    seconds timeOfDay = t - day;
    year_month_day ymd{day};
    if (months != 0) {
        year_month_day shifted = ymd.year() / ymd.month() / ymd.day() - std::chrono::months{months};
        // 31 March less a month is 31 February, which the calendar clamps to February's last day.
        if (!shifted.ok()) shifted = year_month_day_last{shifted.year(), month_day_last{shifted.month()}};
        ymd = shifted;
    }
    // The time of day and the 5 minutes are added as seconds, so they carry over midnight. With
    // months = 1, 31 March 2024 10:00 becomes 29 February 10:05, and 23:57 would end on 1 March at
    // 00:02.
    sys_seconds result = sys_days{ymd} - std::chrono::days{days} + timeOfDay + seconds{kFiveMinutes};
    return result.time_since_epoch().count();
}

std::string DebuggerTimer::FormatUtc(int64_t unixSeconds) {
    using namespace std::chrono;
    sys_seconds t{seconds{unixSeconds}};
    sys_days day = floor<std::chrono::days>(t);
    year_month_day ymd{day};
    hh_mm_ss hms{t - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long long>(hms.hours().count()), static_cast<long long>(hms.minutes().count()),
                  static_cast<long long>(hms.seconds().count()));
    return text;
}

void DebuggerTimer::OnEnable() {
    // Without an account no listener is added, so ticks start only at a later enable that finds
    // one.
    if (!Account()) return;
    UpdateView();
    engine::Log::Info("debug clock tools shown");
    EventManager::StartListening<TimeTickArgs>(TimeEvents::EVENT_TIME_TICK, this, &DebuggerTimer::OnTick);
}

void DebuggerTimer::OnDisable() {
    EventManager::StopListening<TimeTickArgs>(TimeEvents::EVENT_TIME_TICK, this, &DebuggerTimer::OnTick);
}

void DebuggerTimer::UpdateView() {
    ServerAccountData* account = Account();
    if (!account) return;
    if (textRegisterTime) textRegisterTime->SetText(FormatUtc(account->registerTime));
    if (textLoginTime) textLoginTime->SetText(FormatUtc(account->loginTime));
}

void DebuggerTimer::OnTick(TimeTickArgs* args) {
    if (args && textTickTotalSec) textTickTotalSec->SetText(CommonUtility::GetTimeFormat(args->secPassedSinceStart));
}

void DebuggerTimer::OnSyncNetTime() {
    TimeManager* time = TimeManager::Instance();
    if (!time) return;
    engine::Ref<DebuggerTimer> self = this;
    time->GetNetTime(
            [self](int64_t serverTime) {
                // The reply comes later, so the component and its label are tested again. On
                // failure the label keeps its old text.
                if (self && self->textNetTime) self->textNetTime->SetText(FormatUtc(serverTime));
            },
            [] {})
        .Forget();
}

void DebuggerTimer::Shift(int days, int months) {
    ServerAccountData* account = Account();
    if (!account) return;
    // Shifts add up, each with its own 5 minutes: two taps of a day move the time back 48 hours
    // less 10 minutes. Only the account in memory changes here.
    account->loginTime = ShiftLoginTime(account->loginTime, days, months);
    UpdateView();
}
