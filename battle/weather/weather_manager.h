// The weather of a battle run. Not built yet: Init does nothing.
#pragma once

#include "core/base/singleton.h"

class WeatherManager : public Singleton<WeatherManager> {
public:
    /// Not built yet: does nothing.
    void Init();
};
