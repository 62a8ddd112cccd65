// Talents: their page and the bonuses of a run.
#pragma once

#include "core/base/singleton.h"
#include "engine/task/task.h"

class TalentSystem : public Singleton<TalentSystem> {
public:
    /// Creates the talent page as a sub-page of the home mode, waits for it, then raises the talent page's init event.
    engine::Task<> Init();
};
