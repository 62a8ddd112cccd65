// The end-of-battle results: coins, trophies and the results page.
#pragma once

#include "core/base/singleton.h"

class EndSystem : public Singleton<EndSystem> {
public:
    /// Creates the empty result-reward list.
    void Init();
};
