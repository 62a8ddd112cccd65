// The award page's events and their payload, raised by the award service.
//   EventManager::StartListening<AwardOpenArgs>(AwardEvents::EVENT_AWARD_REFRESH_UI, this, &UIAward::RefreshUI);
#pragma once

#include "core/events/base_args.h"
#include "core/events/ui_args.h"

struct AwardEvents {
    /// The page builds its rows (once per opening).
    static constexpr const char* EVENT_AWARD_INIT_UI = "EVENT_AWARD_INIT_UI";
    /// The page redraws its rows and, with isJump, scrolls to the player's rank.
    static constexpr const char* EVENT_AWARD_REFRESH_UI = "EVENT_AWARD_REFRESH_UI";
    /// The page closes (the tutorial's last step).
    static constexpr const char* EVENT_AWARD_CLOSE_UI = "EVENT_AWARD_CLOSE_UI";
};

class AwardOpenArgs : public UIArgs {
public:
    bool isJump = false;
};

/// Payloads nothing builds.
class AwardBlankArgs : public BaseArgs {};
class AwardBlankUIArgs : public UIArgs {};
