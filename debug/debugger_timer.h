// The Server tab's clock tools: the register and login times of the save, the seconds ticked since the start,
// the server time on request, and shifts of the saved login time by a day, a week or a calendar month (less
// 5 minutes), so the next start sees a new day, week or month. Ticks are followed only while it is shown.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/game_object.h"

namespace engine {
class Text;
}
class TimeTickArgs;

class DebuggerTimer : public engine::Component {
public:
    engine::Ref<engine::Text> textTickSinceStart;
    engine::Ref<engine::Text> textTickTotalSec;
    engine::Ref<engine::Text> textNetTime;
    engine::Ref<engine::Text> textRegisterTime;
    engine::Ref<engine::Text> textLoginTime;

    /// `unixSeconds` back by `days` days or `months` calendar months (the day clamped to the month's last),
    /// then forward by 5 minutes.
    static int64_t ShiftLoginTime(int64_t unixSeconds, int days, int months);
    /// "YYYY-MM-DD hh:mm:ss" in UTC.
    static std::string FormatUtc(int64_t unixSeconds);

    void OnSyncNetTime();
    void OnSetToLastDay() { Shift(1, 0); }
    void OnSetToLastWeek() { Shift(7, 0); }
    void OnSetToLastMonth() { Shift(0, 1); }
    void UpdateView();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Shift(int days, int months);
    void OnTick(TimeTickArgs* args);
};
