// The cloud account: registration and login against the backend.
#pragma once

#include <functional>

#include "core/base/singleton.h"

class CloudControl : public Singleton<CloudControl> {
public:
    /// Starts the account login; reports through one of the three callbacks.
    void Init(std::function<void()> onSuccess, std::function<void()> onFailure, std::function<void()> onTimeout);
};
