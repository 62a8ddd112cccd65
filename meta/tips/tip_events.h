// The tip request and its payload. Every TipManager operation raises it; the tip layer (UITip) draws the
// text tips and ignores the other kinds.
#pragma once

#include <string>
#include <vector>

#include "core/data/reward_args.h"
#include "core/events/ui_args.h"

enum class TipType { Text = 0, Unlock = 1, Reward = 2, HubText = 3, PowerChange = 4, TokenInfo = 5 };

struct TipEvents {
    static constexpr const char* EVENT_TIP_ON_UI = "EVENT_TIP_ON_UI";
};

class TipArgs : public UIArgs {
public:
    TipType tipType = TipType::Text;
    /// The text of a Text or HubText tip, already localized.
    std::string textTip;
    /// Screen position of Unlock, Reward, HubText and TokenInfo tips.
    float posX = 0;
    float posY = 0;
    std::string textTipUnlockTitle;
    std::string textTipUnlockContent;
    std::vector<RewardArgs> rewardArgs;
    int numberOrigin = 0;
    int numberResult = 0;
};
