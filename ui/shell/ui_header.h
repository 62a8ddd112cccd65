// The header bar of the home mode: the player's avatar and name (a button to the profile) on the left,
// the coin and gem counts on the right. It only reacts to its events (HeaderControl raises them). The
// profile hub's widget and what it opens come from the feature that installs them (HeaderProfileHub).
#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "ui/shell/header_events.h"

namespace engine {
class Text;
}
class HeaderProfileView;

class UIHeader : public engine::Component {
public:
    /// Template address of the header bar.
    static constexpr const char* kTemplateAddress = "UIHeader";
    /// The profile hub's object name; also its hub name while no profile hub is installed.
    static constexpr const char* kProfileHubName = "HubProfile";
    /// The hub hidden with any list of hubs to hide (see OnShowHideHub): the profile's, by its installed
    /// name.
    static std::string ExtraHiddenHub();

    engine::Ref<engine::Text> textCoin;
    engine::Ref<engine::Text> textGem;
    engine::Ref<engine::GameObject> objHubGem;
    engine::Ref<engine::GameObject> objHubCoin;
    engine::Ref<engine::GameObject> objHubProfile;
    engine::Ref<HeaderProfileView> uiHeaderProfile;
    /// Hub name (the coin and gem item ids, the profile hub's installed name) -> hub object.
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> mapHideHub;

    void OnInit(HeaderInitArgs* args);
    void OnInitProfile(HeaderInitArgs* args);
    /// The first text under the hub named by the currency shows `endValue`.
    void OnUpdateCurrency(HeaderCurrencyArgs* args);
    void OnShowCurrency(HeaderHubArgs* args);
    void OnHideCurrency(HeaderHubArgs* args);
    /// Shows every hub, then hides the listed ones and, with them, the profile hub.
    void OnShowHideHub(HeaderHubArgs* args);
    /// The profile hub's button: what the installed hub opens (the profile page).
    void OnOpenProfile();
    /// Does nothing.
    void OnAddEnergy() {}
    /// Counts `targetText` up from `startValue` by `add` over a second, after half a second, ending on
    /// `endValue`.
    void OnPlayAnimation(int add, int startValue, int endValue, engine::Text* targetText);

protected:
    void Start() override;
    void OnDestroy() override;
};

/// Builds the header bar's template into `root`.
void BuildUIHeader(engine::GameObject& root);
