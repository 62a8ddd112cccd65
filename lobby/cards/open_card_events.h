// The card-draw page's event and payload. The page listens for it; no draw raises it (the draws show their
// cards on the chest page).
//   OpenCardArgs args;  args.listUnitData = draw;  EventManager::TriggerEvent(OpenCardEvents::EVENT_OPEN_CARD, &args);
#pragma once

#include <vector>

#include "core/events/ui_args.h"
#include "core/save/user_unit.h"

struct OpenCardEvents {
    static constexpr const char* EVENT_OPEN_CARD = "EVENT_OPEN_CARD";
};

class OpenCardArgs : public UIArgs {
public:
    bool isSmallCard = false;
    /// The drawn cards: `unitName` is what is won (the coin item, the gem item or a unit), `exp` the amount.
    std::vector<UserUnit> listUnitData;
};
