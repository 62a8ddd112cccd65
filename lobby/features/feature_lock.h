// The features still locked: none. Nothing fills the list, so every feature is open from the start.
#pragma once

#include <vector>

#include "lobby/features/feature_types.h"

class FeatureLock {
public:
    /// The features still locked (empty).
    static std::vector<FeatureType>& listLockTypeArgs();
    /// True when no feature is locked.
    static bool CheckIsAllFeatureUnlock();
    /// False for every type.
    static bool CheckIsUnlock(FeatureType type);
    /// No effect.
    static void Init() {}
};
