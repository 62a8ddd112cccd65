#include "battle/coins/battle_scene_system.h"

#include <cmath>

#include "battle/context/battle_context.h"
#include "battle/run/battle_system.h"
#include "ui/fx/vfx_control.h"

void BattleSceneSystem::DropCoin(engine::Vec3 position) {
    if (BattleSystem* battle = BattleSystem::Instance(); battle && battle->GetState() == BattleState::End) return;
    dropped_.push_back(position);
}

void BattleSceneSystem::CollectAllCoin() {
    float bonus = 1 + static_cast<float>(BattleContext::battleItemBuff ? BattleContext::battleItemBuff->coin : 0) / 100;
    int coins = static_cast<int>(std::nearbyint(BattleContext::roundCoin * bonus));
    BattleContext::roundCoin = 0;
    BattleContext::SetBattleCoin(BattleContext::battleCoin + coins);
    // One coin flies from where each was dropped to the coin counter.
    if (!dropped_.empty())
        if (VFXControl* vfx = VFXControl::Instance()) vfx->OnBattleCoinVFX(dropped_);
    dropped_.clear();
}
