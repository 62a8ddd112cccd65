// The start-up service of a second platform's SDK, which this build does not have: its initialisation
// does nothing.
#pragma once

#include "core/base/singleton.h"

class WXSDKControl : public Singleton<WXSDKControl> {
public:
    WXSDKControl() { wantsFrameCalls_ = false; }
    /// Does nothing.
    void Init() {}
};
