// The coins of a run: every enemy pawn that dies adds its value to the room's pending coins; they are
// collected into the run's coins when the room is left or the run ends. (No coin objects are shown yet.)
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

class BattleSceneSystem : public engine::Component {
public:
    BattleSceneSystem() { wantsFrameCalls_ = false; }
    void Init() {}
    /// A coin pops out at `position`.
    void DropCoin(engine::Vec3 position);
    /// roundCoin with the relic bonus, rounded half to even, is added to the run's coins; roundCoin becomes 0.
    void CollectAllCoin();
    void Clear() {}
};
