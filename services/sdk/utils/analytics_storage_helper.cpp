/*
 * Reads and writes small counters and values straight through engine::Prefs, with no cached copy,
 * so a getter sees the latest stored value. The round id is the exception: it is held in memory
 * and an engine reset empties it.
 */
#include "services/sdk/utils/analytics_storage_helper.h"

#include <limits>

#include "engine/platform/prefs.h"
#include "engine/time/reset_on_engine_reset.h"
#include "services/sdk/utils/sdk_guid.h"

namespace {
std::string& CurrentRoundId() {
    static engine::ResetOnEngineReset<std::string> id;
    return *id;
}

// `absent` must match the default of the counter's getter, or the first increment would not follow
// on from the number shown before it. At the largest int the value stays put, since adding 1 would
// overflow.
void Increment(const char* key, int absent) {
    int n = engine::Prefs::GetInt(key, absent);
    engine::Prefs::SetInt(key, n == std::numeric_limits<int>::max() ? n : n + 1);
}
}  // namespace

int AnalyticsStorageHelper::GetGameCount() { return engine::Prefs::GetInt(GameCountPrefKey, 1); }
void AnalyticsStorageHelper::IncrementGameCount() { Increment(GameCountPrefKey, 1); }

int AnalyticsStorageHelper::GetSuccessfulGameCount() { return engine::Prefs::GetInt(SuccessfulGameCountPrefKey, 0); }
void AnalyticsStorageHelper::IncrementSuccessfulGameCount() { Increment(SuccessfulGameCountPrefKey, 0); }

int AnalyticsStorageHelper::GetAppLaunchCount() { return engine::Prefs::GetInt(LaunchCountPrefKey, 0); }
void AnalyticsStorageHelper::IncrementAppLaunchCount() { Increment(LaunchCountPrefKey, 0); }
// False while the count is still 0, so IncrementAppLaunchCount has to run first in a launch.
bool AnalyticsStorageHelper::IsFirstAppLaunch() { return GetAppLaunchCount() == 1; }

void AnalyticsStorageHelper::UpdateLevel(const std::optional<std::string>& level) {
    if (!level || level->empty()) {
        // Deleting the key lets GetLevel return nothing instead of an empty string.
        if (engine::Prefs::HasKey(LevelPrefKey)) engine::Prefs::DeleteKey(LevelPrefKey);
        return;
    }
    engine::Prefs::SetString(LevelPrefKey, *level);
}

std::optional<std::string> AnalyticsStorageHelper::GetLevel() {
    if (!engine::Prefs::HasKey(LevelPrefKey)) return std::nullopt;
    return engine::Prefs::GetString(LevelPrefKey);
}

float AnalyticsStorageHelper::GetGameHighestScore() { return engine::Prefs::GetFloat(HighestScorePrefKey, 0); }

bool AnalyticsStorageHelper::UpdateGameHighestScore(float score) {
    // Written as a negated less-than so that NaN is refused too. With nothing stored the best is
    // 0, so a score of 0 or below is not stored.
    if (!(GetGameHighestScore() < score)) return false;
    engine::Prefs::SetFloat(HighestScorePrefKey, score);
    return true;
}

std::string AnalyticsStorageHelper::CreateRoundId() {
    CurrentRoundId() = SdkGuid::NewGuid();
    return CurrentRoundId();
}

const std::string& AnalyticsStorageHelper::currentRoundId() { return CurrentRoundId(); }
