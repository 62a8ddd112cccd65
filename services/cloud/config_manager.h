// The backend configuration: the version gate.
#pragma once

#include <functional>

#include "core/base/singleton.h"

class ConfigManager : public Singleton<ConfigManager> {
public:
    /// Asks the backend whether this version may run; reports through exactly one of the three callbacks.
    void CheckLatestVersion(std::function<void()> onPass, std::function<void()> onUpdateNeeded,
                            std::function<void()> onNetworkError);
};
