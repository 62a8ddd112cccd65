// The talent page's events and payloads. The talent service raises them; the page redraws from the payload.
//   EventManager::StartListening<TalentPageArgs>(TalentEvents::EVENT_TALENT_REFRESH_UI, this, &UITalent::RefreshUI);
#pragma once

#include <functional>
#include <string>

#include "core/data/game_enums.h"
#include "core/events/ui_args.h"

struct TalentEvents {
    /// The page builds its rows (TalentPageArgs), once at start-up.
    static constexpr const char* EVENT_TALENT_INIT_UI = "EVENT_TALENT_INIT_UI";
    /// The page redraws its rows and, with isJump, scrolls (TalentPageArgs).
    static constexpr const char* EVENT_TALENT_REFRESH_UI = "EVENT_TALENT_REFRESH_UI";
    /// The detail of one talent (TalentSlotArgs): a tap on a row's body.
    static constexpr const char* EVENT_TALENT_INFO_UI = "EVENT_TALENT_INFO_UI";
};

class TalentPageArgs : public UIArgs {
public:
    bool isJump = false;
    /// The talent index to bring near the top; 0 (or below) jumps to the player's next talent.
    int jumpLevel = 0;
};

class TalentSlotArgs : public UIArgs {
public:
    int layer = 0;
    /// The talent's description.
    std::string info;
    /// The talent's index.
    int level = 0;
    TalentType type = TalentType::Add_Base_Atk;
    /// The talent is the next one to buy.
    bool isUnlockable = false;
    /// The talent is bought.
    bool isActivated = false;
    std::function<void()> action;
    float x = 0, y = 0;
};

/// One row of the talent list: the talent index it shows.
struct TalentCellData {
    int slotID = 0;
};
