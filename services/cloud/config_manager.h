// The backend configuration. Not built yet (no cloud-function client): the version check always fails.
#pragma once

#include <functional>

#include "core/base/singleton.h"

class ConfigManager : public Singleton<ConfigManager> {
public:
    /// Not built yet: calls `onNetworkError` at once.
    void CheckLatestVersion(std::function<void()> onPass, std::function<void()> onUpdateNeeded,
                            std::function<void()> onNetworkError);
};
