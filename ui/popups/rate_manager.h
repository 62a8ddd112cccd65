// The in-app rating prompt. Not built yet: Init does nothing (there is no store review here).
#pragma once

#include "core/base/singleton.h"

class RateManager : public Singleton<RateManager> {
public:
    /// Does nothing: there is no store review service on this platform.
    void Init();
};
