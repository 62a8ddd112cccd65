// Stops any vibration still running when it is created (a vibration a restart cut short).
#pragma once

#include "engine/core/component.h"

class VibrationsInitialization : public engine::Component {
public:
    VibrationsInitialization() { wantsFrameCalls_ = false; }

protected:
    void Awake() override;
};
