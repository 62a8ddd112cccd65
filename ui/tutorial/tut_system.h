// The scripted tutorial, placed in the game scene. Not built yet: `isStart`, which the start-up reads to decide
// whether the very first game begins with the tutorial battle, stays false.
#pragma once

#include "core/base/singleton.h"

class TutSystem : public Singleton<TutSystem> {
public:
    /// Set once the tutorial service has initialised; cleared by the engine's reset.
    static bool isStart;
};
