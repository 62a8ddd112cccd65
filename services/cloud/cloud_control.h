// The cloud account. Not built yet (no cloud-function client): every login fails at once.
#pragma once

#include <functional>

#include "core/base/singleton.h"

class CloudControl : public Singleton<CloudControl> {
public:
    /// Not built yet: calls `onFailure` at once.
    void Init(std::function<void()> onSuccess, std::function<void()> onFailure, std::function<void()> onTimeout);
};
