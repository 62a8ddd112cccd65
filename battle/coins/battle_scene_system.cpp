#include "battle/coins/battle_scene_system.h"

#include <cmath>

#include "battle/context/battle_context.h"

void BattleSceneSystem::DropCoin(engine::Vec3) {}

void BattleSceneSystem::CollectAllCoin() {
    float bonus = 1 + static_cast<float>(BattleContext::battleItemBuff ? BattleContext::battleItemBuff->coin : 0) / 100;
    int coins = static_cast<int>(std::nearbyint(BattleContext::roundCoin * bonus));
    BattleContext::roundCoin = 0;
    BattleContext::SetBattleCoin(BattleContext::battleCoin + coins);
}
