#include "lobby/end/end_system.h"

#include "battle/context/battle_context.h"
#include "battle/hooks/battle_hooks.h"
#include "battle/run/battle_system.h"
#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "lobby/end/end_events.h"

void EndSystem::Init() {
    // TODO(results): create the empty listItemObjectArgs once reward item records exist.
}

void EndSystem::Open() {
    engine::TaskOwnerScope scope(this);
    OpenRoutine().Forget();
}

engine::Task<> EndSystem::OpenRoutine() {
    co_await engine::DelayMs(kOpenDelayMs);
    EndResultArgs args;
    args.isWin = BattleContext::isWin;
    args.battleRoom = BattleContext::battleRoom;
    args.battleRoomMax = BattleContext::BattleRoomMax;
    args.battleCoin = BattleContext::battleCoin;
    engine::Log::Info("results: {} in room {} of {}, {} coins", args.isWin ? "won" : "lost", args.battleRoom,
                      args.battleRoomMax, args.battleCoin);
    EventManager::TriggerEvent(EndEvents::EVENT_END_OPEN_UI, &args);
}

void EndSystem::Close() {
    EndResultArgs args;
    EventManager::TriggerEvent(EndEvents::EVENT_END_CLOSE_UI, &args);
    if (BattleSystem* battle = BattleSystem::Instance()) {
        battle->Close();
        battle->CloseUI();
    } else {
        engine::Log::Warning("BattleSystem does not exist; closing the results tears nothing down");
    }
    BattleHooks::TutTrigger(TutType::Tut6);
}
