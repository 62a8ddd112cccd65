/*
 * Shows dropped coins as bouncing objects and later pays out the room's pending value. Init has to
 * run and its load has to finish before DropCoin shows anything; sceneObj then tracks the coins
 * until CollectAllCoin or Clear empties it. The money itself is only in BattleContext::roundCoin,
 * so the number of coin objects never changes the sum paid.
 */
#include "battle/coins/battle_scene_system.h"

#include <cmath>

#include "battle/context/battle_context.h"
#include "battle/context/battle_run.h"
#include "battle/map/map_templates.h"
#include "core/assets/asset_provider.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/core/random.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "meta/fx/vfx_control.h"

void BattleSceneSystem::Init() {
    engine::TaskOwnerScope scope(this);
    LoadCoin().Forget();
}

engine::Task<> BattleSceneSystem::LoadCoin() {
    engine::Ref<BattleSceneSystem> self = this;
    std::shared_ptr<const engine::Template> templ = co_await AssetProvider::GetPrefabAsync(kCoinTemplate);
    // The component may be gone by the time the load ends; writing battleCoin would then touch a
    // dead object.
    if (!self) co_return;
    if (!templ) engine::Log::Error("no coin template '{}': coins drop unseen", kCoinTemplate);
    battleCoin = std::move(templ);
}

void BattleSceneSystem::DropCoin(engine::Vec3 position) {
    if (BattleRun::State() == BattleState::End) return;
    if (!battleCoin) return;
    // One number sets both the start offset and the sideways roll, so the coin keeps its
    // direction: r = 0.4 starts at x + 0.4 and ends at x + 0.6.
    float r = engine::Random::Range(-0.5f, 0.5f);
    float x = position.x, y = position.y;
    engine::GameObject& coin = engine::Instantiate(*battleCoin, nullptr, {x + r, y + 0.5f, position.z});
    sceneObj.push_back(&coin);
    engine::Transform& t = coin.transform();
    engine::Sequence::Create()
        .Append(engine::Tween::MoveY(t, y + 0.8f, 0.2f).SetEase(engine::Ease::OutQuad))
        .Append(engine::Tween::MoveY(t, y - 0.3f, 0.5f).SetEase(engine::Ease::InQuad))
        .Join(engine::Tween::MoveX(t, x + 1.5f * r, 0.5f).SetEase(engine::Ease::OutQuad))
        .Append(engine::Tween::MoveY(t, y - 0.2f, 0.1f).SetEase(engine::Ease::OutQuad))
        .SetTarget(&t);
}

int BattleSceneSystem::CollectedCoins(float roundCoin, int bonusPercent) {
    // A value of 10 with a 25 percent bonus gives 12.5, which rounds to 12.
    return static_cast<int>(std::nearbyint(roundCoin * (1 + static_cast<float>(bonusPercent) / 100)));
}

void BattleSceneSystem::CollectAllCoin() {
    int bonus = BattleContext::battleItemBuff ? BattleContext::battleItemBuff->coin : 0;
    int coins = CollectedCoins(BattleContext::roundCoin, bonus);
    // Cleared before the setter notifies, so a subscriber already sees nothing pending, and a
    // second call pays nothing.
    BattleContext::roundCoin = 0;
    BattleContext::SetBattleCoin(BattleContext::battleCoin + coins);
    std::vector<engine::Vec3> positions;
    for (auto& c : sceneObj)
        if (engine::GameObject* coin = c.get()) {
            // Tweens stop and the position is read before the object is destroyed, since both need
            // its transform.
            engine::Tween::KillAll(&coin->transform());
            positions.push_back(coin->transform().position());
            engine::Object::Destroy(coin);
        }
    sceneObj.clear();
    // One coin flies from each to the coin counter.
    if (!positions.empty())
        if (VFXControl* vfx = VFXControl::Instance()) vfx->OnBattleCoinVFX(positions);
}

// Pays nothing and leaves roundCoin as it is.
void BattleSceneSystem::Clear() {
    for (auto& c : sceneObj)
        if (engine::GameObject* coin = c.get()) {
            engine::Tween::KillAll(&coin->transform());
            engine::Object::Destroy(coin);
        }
    sceneObj.clear();
}
