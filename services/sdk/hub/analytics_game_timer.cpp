/*
 * Measures a game's length in seconds from Start to Stop and hands it out in milliseconds.
 */
#include "services/sdk/hub/analytics_game_timer.h"

#include "engine/time/time.h"
#include "services/sdk/metrics/convert_utils.h"

void AnalyticsGameTimer::Start() {
    _timerStatus = TimerStatus::Started;
    _startTime = engine::Time::unscaledTimeAsDouble();
    _pauseDuration = 0;
    _duration = 0;
}

void AnalyticsGameTimer::Stop() {
    _timerStatus = TimerStatus::Stopped;
    double now = engine::Time::unscaledTimeAsDouble();
    // A start at 10.0 and a stop at 12.5 give 2.5, which GetDuration returns as 2500.
    _duration = _startTime && now > *_startTime ? now - *_startTime - _pauseDuration : 0;
}

int AnalyticsGameTimer::GetDuration() const { return ConvertUtils::TruncateToInt(_duration * 1000.0); }
