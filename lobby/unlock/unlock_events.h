// The unlock page's requests. A feature opens the page first (UIMain::OpenUI with the page's name, as a
// normal page) and then raises one of them:
//   UnlockArgs args;
//   args.listUnitArgs = {GameData::AllUnit().at("spearman")};
//   EventManager::TriggerEvent(UnlockEvents::EVENT_UNLOCK_REFRESH_UI, &args);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/data/unit_args.h"
#include "core/events/ui_args.h"

struct UnlockEvents {
    /// A unit card: the first row of listUnitArgs.
    static constexpr const char* EVENT_UNLOCK_REFRESH_UI = "EVENT_UNLOCK_REFRESH_UI";
    /// A weather card: weatherName.
    static constexpr const char* EVENT_UNLOCK_WEATHER_CARD = "EVENT_UNLOCK_WEATHER_CARD";
};

class UnlockArgs : public UIArgs {
public:
    /// Only the first row is shown.
    std::vector<std::shared_ptr<UnitArgs>> listUnitArgs;
    std::string weatherName;
    /// Whether closing the page shows the header and the footer again.
    bool showHeader = true;
    bool showFooter = true;
};
