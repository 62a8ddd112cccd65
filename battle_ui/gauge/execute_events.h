// The execute gauge's event and payload. Nothing raises the event yet.
//   BattleLevelArgs args;  args.level = 2;  args.exp = 0.4f;
//   EventManager::TriggerEvent(ExecuteEvents::EVENT_BATTLE_EXECUTE_REFRESH_UI, &args);
#pragma once

#include "core/events/ui_args.h"

struct ExecuteEvents {
    static constexpr const char* EVENT_BATTLE_EXECUTE_REFRESH_UI = "EVENT_BATTLE_EXECUTE_REFRESH_UI";
};

/// The gauge's level (1 to 3), its fill within the level (0 to 1) and a time the gauge does not read.
class BattleLevelArgs : public UIArgs {
public:
    int level = 0;
    float exp = 0;
    int time = 0;
};
