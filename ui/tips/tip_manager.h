// Short tips shown over the pages. Not built yet: Init does nothing.
#pragma once

#include "core/base/singleton.h"

class TipManager : public Singleton<TipManager> {
public:
    /// Not built yet: does nothing.
    void Init();
};
