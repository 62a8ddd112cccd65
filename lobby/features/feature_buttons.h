// The lobby page's column of feature buttons: the upgrades, the towers and the settings, each a
// FeatureHandler button with its icon and name.
#pragma once

#include "engine/core/game_object.h"

/// The localization keys of the buttons' names.
struct FeatureTexts {
    static constexpr const char* UPGRADE = "feature/upgrade";
    static constexpr const char* TOWER = "feature/tower";
    static constexpr const char* SETTING = "feature/setting";
    static constexpr const char* kAll[] = {UPGRADE, TOWER, SETTING};
};

/// Adds the column to the lobby page `page` (built by BuildUILobby).
void BuildFeatureButtons(engine::GameObject& page);
