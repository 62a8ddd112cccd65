// The coins of a run: every enemy pawn that dies adds its value to the room's pending coins; they are
// collected into the run's coins when the room is left or the run ends, and one coin per drop flies from where it
// fell to the coin counter. (No coin objects lie on the field yet: the drops keep only their positions.)
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class BattleSceneSystem : public engine::Component {
public:
    BattleSceneSystem() { wantsFrameCalls_ = false; }
    void Init() {}
    /// A coin pops out at `position`.
    void DropCoin(engine::Vec3 position);
    /// roundCoin with the relic bonus, rounded half to even, is added to the run's coins; roundCoin becomes 0;
    /// the dropped coins fly to the coin counter.
    void CollectAllCoin();
    void Clear() { dropped_.clear(); }

private:
    std::vector<engine::Vec3> dropped_;
};
