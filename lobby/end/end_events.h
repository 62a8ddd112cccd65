// The events of the end-of-battle results and the end page's payload.
//   EndArgs args;  args.isWin = true;  args.allCoin = 240;
//   EventManager::TriggerEvent(EndEvents::EVENT_END_REFRESH_UI, &args);     // the end page redraws
//   EventManager::TriggerEvent<EndArgs>(EndEvents::EVENT_END_CLOSE_UI, nullptr);   // it closes itself
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <string>

#include "core/events/ui_args.h"

struct EndEvents {
    /// The results of a finished run are ready to be shown (payload EndArgs).
    static constexpr const char* EVENT_END_REFRESH_UI = "EVENT_END_OPEN_UI";
    /// The results were claimed: the end page closes (no payload).
    static constexpr const char* EVENT_END_CLOSE_UI = "EVENT_END_CLOSE_UI";
};

/// What the end page shows of a finished run.
class EndArgs : public UIArgs {
public:
    bool isWin = false;
    /// The level's coin reward.
    int baseCoin = 0;
    /// The coins collected during the run.
    int unitCoin = 0;
    /// baseCoin + unitCoin.
    int allCoin = 0;
    /// Never won: always 0.
    int gem = 0;
    /// 0 after a defeat.
    int trophy = 0;
    /// Not filled.
    int round = 0;
    int chestLevel = 0;
    /// The victory or defeat title, in the player's language.
    std::string titleText;
    /// The run's kills by unit name: the battle's own tally, not a copy (nothing reads it).
    std::shared_ptr<tsl::ordered_map<std::string, int>> soldierData;
};

/// Belongs to the results; nothing creates or reads it.
class EndBlankArgs : public UIArgs {};
