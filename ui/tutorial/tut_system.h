// The scripted tutorial, placed in the game scene. The start-up reads `isStart` to decide whether the very
// first game begins with the tutorial battle.
#pragma once

#include "core/base/singleton.h"

class TutSystem : public Singleton<TutSystem> {
public:
    /// Set once the tutorial service has initialised; cleared by the engine's reset.
    static bool isStart;

    // TODO(tutorial): Init (called when first started: subscribes the trigger event and sets isStart), the
    // step dispatcher and its building blocks. Until they exist the service never reports itself started.
};
