// Short tips shown over the pages.
#pragma once

#include "core/base/singleton.h"

class TipManager : public Singleton<TipManager> {
public:
    /// Does nothing.
    void Init();
};
