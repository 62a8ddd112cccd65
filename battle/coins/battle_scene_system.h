// The coins of a run: every enemy pawn that dies adds its value to the room's pending coins and a coin pops
// out of it; when the room is left (or the run ends) the pending coins, with the relic bonus, join the run's
// coins and the coin objects fly off to the coin display.
//   scene.DropCoin(pawnPosition);        // a coin pops, bounces and lies where it lands
//   scene.CollectAllCoin();              // Leave and End: roundCoin x (1 + bonus %), half to even
// Coins dropped once the run is in End are neither shown nor collected (their value still counts into
// roundCoin, which the next run's reset clears).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/task/task.h"

class BattleSceneSystem : public engine::Component {
public:
    BattleSceneSystem() { wantsFrameCalls_ = false; }
    /// The coin objects on the field.
    std::vector<engine::Ref<engine::GameObject>> sceneObj;
    /// The coin template, loaded once.
    std::shared_ptr<const engine::Template> battleCoin;

    /// Loads the coin template (in the background).
    void Init();
    /// A coin pops out at `position` and falls beside it.
    void DropCoin(engine::Vec3 position);
    /// roundCoin with the relic bonus, rounded half to even, joins the run's coins; roundCoin becomes 0; every
    /// coin object is taken off the field and one coin flies per object.
    void CollectAllCoin();
    /// Stops and removes every coin object.
    void Clear();

    /// The coins a room's pending value gives with a bonus of `bonusPercent`.
    static int CollectedCoins(float roundCoin, int bonusPercent);

private:
    engine::Task<> LoadCoin();
};
