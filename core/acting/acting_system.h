// The acting overlay: a full-screen blocker that swallows touches while the game acts on its own.
#pragma once

#include "core/base/singleton.h"
#include "engine/task/task.h"

class ActingSystem : public Singleton<ActingSystem> {
public:
    /// Creates the acting overlay page; the start-up does not wait for it.
    engine::Task<> Init();
};
