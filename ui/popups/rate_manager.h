// The in-app rating prompt.
#pragma once

#include "core/base/singleton.h"

class RateManager : public Singleton<RateManager> {
public:
    /// Prepares the store review.
    void Init();
};
