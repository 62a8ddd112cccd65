#include "lobby/cards/open_card_system.h"

#include "engine/core/log.h"

void OpenCardSystem::OpenBigCard(std::function<void()> callback) {
    engine::Log::Warning("the big card draw is not built yet: nothing was drawn");
    if (callback) callback();
}
