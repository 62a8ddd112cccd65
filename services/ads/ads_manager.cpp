#include "services/ads/ads_manager.h"

#include "core/flow/game.h"
#include "engine/core/log.h"

void AdsManager::Init() {
    // TODO(ads): adLimitDict = {Patrol 5, ShopDaily 20, CoinDaily 2, GemDaily 2, BonfireSpeedUp 6} once AdType exists.
}

void AdsManager::OnAdClose() {
    if (Game* game = Game::Instance())
        game->ResumeGameAD();
    else
        engine::Log::Warning("Game does not exist; nothing to resume after the advertisement");
}
