// One feature's unlock row. No table of them is loaded: every feature is open from the start.
#pragma once

#include <string>

#include "lobby/features/feature_types.h"

struct FeatureData {
    FeatureType type = FeatureType::None;
    std::string displayName;
    std::string info;
    FeatureUnlockConditionType unlockConditionType = FeatureUnlockConditionType::None;
    /// The threshold of the condition.
    int condition = 0;
    bool isForetell = false;
    bool isUnlockView = false;
};
