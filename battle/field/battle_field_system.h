// The battlefield. Built so far: the unit root; the unit registry, spawning, range queries and deaths are not.
#pragma once

#include "core/base/singleton.h"
#include "engine/core/transform.h"

class BattleFieldSystem : public Singleton<BattleFieldSystem> {
public:
    /// The unit root: every pawn object is created under it.
    engine::Ref<engine::Transform> unitGroup;

    /// Creates the unit root.
    void Init();
};
