// The award page's weather-card slot: the weather's icon and name; its claim records the award (which is
// what lets later battles roll the weather) and shows the weather card on the unlock page.
#pragma once

#include "engine/task/task.h"
#include "lobby/awards/unlock_slot.h"

class AwardUnlockSlot : public UnlockSlot {
public:
    /// A weather's icon: this prefix + its name in lower case, through the icon prefix ("icon_weather_rain").
    static constexpr const char* kWeatherIconPrefix = "";

    void Init(int rank, int currentRank, const AwardInfo& awardInfo) override;
    /// The claim: refused below the award's rank (a tip); otherwise recorded and saved, the page redraws and
    /// the unlock page shows the weather card, its bars kept hidden.
    void OnClick();

private:
    engine::Task<> ShowWeatherCard(std::string weatherName);
};

/// Builds the slot's template into `root`.
void BuildAwardUnlockSlot(engine::GameObject& root);
