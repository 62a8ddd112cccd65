// The version check: asks the configuration function whether this application version may still be
// played, and reports exactly one of three outcomes: pass, update needed (after the update dialog has been
// opened), or a network error, which is also what a failed, refused or timed-out request reports.
//   ConfigManager::Instance()->CheckLatestVersion(onPass, onUpdateNeeded, onNetworkError);
#pragma once

#include <functional>
#include <string>

#include "core/base/singleton.h"
#include "engine/task/task.h"

class ConfigManager : public Singleton<ConfigManager> {
public:
    /// Starts the check and returns at once; each callback may be absent.
    void CheckLatestVersion(std::function<void()> onPass, std::function<void()> onUpdateNeeded,
                            std::function<void()> onNetworkError);

private:
    engine::Task<> Check(std::string url, std::function<void()> onPass, std::function<void()> onUpdateNeeded,
                         std::function<void()> onNetworkError);
};
