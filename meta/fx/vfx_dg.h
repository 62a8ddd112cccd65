// Hides its object a while after it is shown: each time the object is enabled it stays on for showDuration
// seconds of real time (unaffected by the time scale), then switches itself off.
//   effect.AddComponent<VFXDG>().showDuration = 1.5f;
#pragma once

#include "engine/core/component.h"
#include "meta/time/coroutine_timer.h"

class VFXDG : public engine::Component {
public:
    float showDuration = 1.0f;

    VFXDG() { wantsFrameCalls_ = false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    CoroutineTimer::Handle pending_;
};
