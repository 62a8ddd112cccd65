#include "battle/rooms/battle_room_system.h"

#include "battle/map/map_control.h"
#include "battle/run/battle_system.h"
#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"

void BattleRoomSystem::InRoom() {
    engine::TaskOwnerScope scope(this);
    InRoomRoutine().Forget();
}

engine::Task<> BattleRoomSystem::InRoomRoutine() {
    if (MapControl* map = MapControl::Instance()) co_await map->DoorsAnimationAsync(false, true);
    co_await engine::DelayMs(100);
    engine::Log::Info("special room: nothing offered here yet");
    if (BattleSystem* battle = BattleSystem::Instance()) battle->OnSelectDoor();
}

void BattleRoomSystem::CloseUI() {
    BattleSpecialRoomArgs args;
    EventManager::TriggerEvent(BattleUIEvents::EVENT_BATTLE_ROOM_CLOSE_UI, &args);
}
