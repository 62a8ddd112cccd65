/*
 * Turns a tap on a feature button into a call of that feature's service. Awake hooks the button's
 * click to OnFeature, which goes through Run; Run refuses taps with several fingers down, looks
 * the type up in a fixed table and calls the entry found. Each entry looks for its service at the
 * moment of the tap, so the table holds no service pointers.
 */
#include "lobby/features/feature_handler.h"

#include "competition/leaderboard/leaderboard_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/finger.h"
#include "engine/ui/button.h"
#include "lobby/cards/card_system.h"
#include "lobby/home/lobby_system.h"
#include "lobby/shop/shop_system.h"
#include "lobby/talents/talent_system.h"
#include "lobby/towers/tower_system.h"
#include "lobby/upgrades/upgrade_system.h"
#include "meta/settings/setting_manager.h"

namespace {

/// Fingers touching the screen, the one whose lift ends this tap included.
int TouchCount() {
    int count = 0;
    for (int i = 0; i < engine::Fingers::kMaxFingers; ++i)
        if (engine::Fingers::Get(i).currentTouch().valid) ++count;
    return count;
}

/// The action of a service's Open: never run on a service that does not exist.
template <class T>
std::function<void()> OpenOf(const char* service) {
    // The action keeps the bare `service` pointer, so the name must live as long as the table; the
    // string literals passed below do.
    return [service] {
        if (T* instance = T::Instance())
            instance->Open();
        else
            engine::Log::Warning("{} does not exist: its feature button does nothing", service);
    };
}

}  // namespace

const std::unordered_map<FeatureType, std::function<void()>>& FeatureHandler::featureActions() {
    // Only lookups of services that exist at the time of the tap: a constant table, no reset needed.
    static const std::unordered_map<FeatureType, std::function<void()>> actions = {
        {FeatureType::Lobby, OpenOf<LobbySystem>("LobbySystem")},
        {FeatureType::Shop, OpenOf<ShopSystem>("ShopSystem")},
        {FeatureType::Setting, OpenOf<SettingManager>("SettingManager")},
        {FeatureType::Card, OpenOf<CardSystem>("CardSystem")},
        {FeatureType::Leaderboard, OpenOf<LeaderboardSystem>("LeaderboardSystem")},
        {FeatureType::Upgrade, OpenOf<UpgradeSystem>("UpgradeSystem")},
        {FeatureType::Tower, OpenOf<TowerSystem>("TowerSystem")},
        {FeatureType::Talent, OpenOf<TalentSystem>("TalentSystem")},
    };
    return actions;
}

// The Button must be on the object before this runs, or no click is hooked. `feature` is read at
// the tap, so it may be set after AddComponent, as BuildFeatureButtons does.
void FeatureHandler::Awake() {
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        engine::Ref<FeatureHandler> self = this;
        button->onClick.AddListener([self] {
            if (self) self->OnFeature();
        });
    }
}

void FeatureHandler::OnFeature() { Run(feature); }

void FeatureHandler::Run(FeatureType type) {
    // One finger gives 1 and passes; a second finger held elsewhere gives 2 and is refused.
    if (int fingers = TouchCount(); fingers > 1) {
        engine::Log::Info("a feature button was tapped with {} fingers on the screen: nothing opens", fingers);
        return;
    }
    const auto& actions = featureActions();
    auto it = actions.find(type);
    // The second test guards the call below, since calling an empty std::function throws.
    if (it == actions.end() || !it->second) {
        engine::Log::Warning("the feature {} has no action: its button does nothing", EnumName(type));
        return;
    }
    it->second();
}
