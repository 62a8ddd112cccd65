// The SDK's counters and values that outlive a run, kept in the device's stored settings (never in the
// game's save): games started and won, app launches, the last level, the best score; and the id of the
// running game (memory only).
//   AnalyticsStorageHelper::IncrementGameCount();
//   if (AnalyticsStorageHelper::UpdateGameHighestScore(score)) ...   // a new best
// The game counter reads 1 while nothing is stored, so its first increment stores 2.
#pragma once

#include <optional>
#include <string>

class AnalyticsStorageHelper {
public:
    static constexpr const char* TAG = "AnalyticsStorageHelper";
    static constexpr const char* GameCountPrefKey = "PellarQuill_GameCount";
    static constexpr const char* SuccessfulGameCountPrefKey = "PellarQuill_SuccessfulGameCount";
    static constexpr const char* LevelPrefKey = "PellarQuill_Level";
    static constexpr const char* LaunchCountPrefKey = "PellarQuill_AppLaunchCount";
    static constexpr const char* HighestScorePrefKey = "PellarQuill_HighScore";
    static constexpr const char* FSShownCountPrefKey = "PellarQuill_FSShownCount";
    static constexpr const char* RVShownCountPrefKey = "PellarQuill_RVShownCount";

    /// Games started so far; 1 when nothing is stored.
    static int GetGameCount();
    /// Stores the game count plus 1 (it stops at the largest int).
    static void IncrementGameCount();
    /// Games won so far; 0 when nothing is stored.
    static int GetSuccessfulGameCount();
    static void IncrementSuccessfulGameCount();
    /// Application launches so far; 0 when nothing is stored.
    static int GetAppLaunchCount();
    static void IncrementAppLaunchCount();
    /// True when the launch count is exactly 1 (the launch that stored it is the first).
    static bool IsFirstAppLaunch();
    /// Stores `level`; an empty or absent level deletes the stored one.
    static void UpdateLevel(const std::optional<std::string>& level);
    /// The stored level, or nothing.
    static std::optional<std::string> GetLevel();
    /// The best score so far; 0 when nothing is stored.
    static float GetGameHighestScore();
    /// Stores `score` when it beats the stored best; true exactly then (an equal score stores nothing).
    static bool UpdateGameHighestScore(float score);
    /// A new id for the running game, kept (in memory) as the current one and returned.
    static std::string CreateRoundId();
    /// The id CreateRoundId made last, or empty.
    static const std::string& currentRoundId();
};
