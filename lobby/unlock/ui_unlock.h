// The unlock page: it celebrates a unit card (its icon, name and rarity background) or a weather card
// (its icon and name) under a title, with the header and footer hidden while it is up. Tapping anywhere
// closes it: the bars the payload asked for come back and, for a unit card, the unit's icon flies to the
// card tab while the acting overlay blocks input; when the tutorial's unit lands, the tutorial hears Tut7.
//   co_await UIMain::Instance()->OpenUI(UIUnlock::kPageName, UIPageType::Normal);
//   EventManager::TriggerEvent(UnlockEvents::EVENT_UNLOCK_REFRESH_UI, &args);
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "lobby/unlock/unlock_events.h"
#include "ui/shell/ui_base.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// The localization keys of the page's texts; a weather's name reads WEATHER_PREFIX + its name.
struct UnlockTexts {
    static constexpr const char* TITLE_UNIT = "unlock/title_unit";
    static constexpr const char* TITLE_WEATHER = "unlock/title_weather";
    static constexpr const char* TAP_TO_CONTINUE = "unlock/tap_to_continue";
    static constexpr const char* WEATHER_PREFIX = "weather/";
    static constexpr const char* kAll[] = {TITLE_UNIT, TITLE_WEATHER, TAP_TO_CONTINUE};
};

class UIUnlock : public UIBase {
public:
    static constexpr const char* kPageName = "Unlock";
    /// A unit's icon is the icon named by the unit plus this suffix (unit icons are named by the unit alone).
    static constexpr const char* kIconSuffix = "";
    /// The rarity background is this prefix + the rarity in lower case ("unlock_bg_epic").
    static constexpr const char* kBgPrefix = "unlock_bg_";
    /// A weather's icon is the icon named by this prefix + its name in lower case (the award track's weather
    /// names already read "weather_<kind>").
    static constexpr const char* kWeatherIconPrefix = "";
    static constexpr const char* kUnlockSfx = "unlock";
    /// The unit whose flight to the card tab starts the tutorial's card step.
    static constexpr const char* kTutorialUnitName = "spearman";
    /// Scale of the flying icon before it flies.
    static constexpr float kFlySize = 4;

    UIUnlock() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Transform> cardTransform;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::Image> imageBg;
    engine::Ref<engine::Transform> weatherTransform;
    engine::Ref<engine::Image> weatherIcon;
    engine::Ref<engine::Text> weatherName;
    /// Copied from the last payload.
    bool showFooter = true;
    bool showHeader = true;

    /// Shows the first unit of `args` (nothing but a warning when it has none), hides the bars, plays the
    /// unlock sound and makes the close fly the unit's icon to the card tab.
    void RefreshUI(UnlockArgs* args);
    /// Shows the weather `args->weatherName`, hides the bars and plays the unlock sound.
    void RefreshWeatherCard(UnlockArgs* args);
    /// Brings back the bars the payload asked for, then closes the page (running its close callback).
    void CloseUI() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// The close of a unit card: the icon flies to the card tab under the acting overlay.
    void FlyAway(const std::string& unitName);
};

/// Builds the page's template into `root`.
void BuildUIUnlock(engine::GameObject& root);
