// The component of the home screen's feature buttons: a tap opens the feature's service (the lobby, the
// shop, the cards, the talents, the leaderboard, the upgrades, the towers, the settings).
//   button.AddComponent<FeatureHandler>().feature = FeatureType::Upgrade;   // the button's click runs OnFeature
// With more than one finger on the screen a tap does nothing (a log line); a feature without an action
// (Team, None) does nothing and logs a warning; a service that does not exist is never reached (a warning).
#pragma once

#include <functional>
#include <unordered_map>

#include "engine/core/component.h"
#include "lobby/features/feature_types.h"

class FeatureHandler : public engine::Component {
public:
    FeatureHandler() { wantsFrameCalls_ = false; }

    FeatureType feature = FeatureType::None;

    /// The button's tap.
    void OnFeature();

    /// The action of every feature that has one, built on first use.
    static const std::unordered_map<FeatureType, std::function<void()>>& featureActions();
    /// Runs the action of `type`, as a tap on a button of that feature does (with the same refusals).
    static void Run(FeatureType type);

protected:
    void Awake() override;
};
