// The weather of a battle run.
#pragma once

#include "core/base/singleton.h"

class WeatherManager : public Singleton<WeatherManager> {
public:
    /// Unlocks Sunny and creates the weather root under the room map.
    void Init();
};
