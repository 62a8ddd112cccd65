// The battlefield: the unit registry of both sides, spawning, range queries and deaths.
#pragma once

#include "core/base/singleton.h"
#include "engine/core/transform.h"

class BattleFieldSystem : public Singleton<BattleFieldSystem> {
public:
    /// The unit root: every pawn object is created under it.
    engine::Ref<engine::Transform> unitGroup;

    /// Creates the unit root (and the pawn and bullet lists).
    void Init();
};
