// The feature-unlock announcement's events and payload. Nothing raises the announcement: every feature is
// open from the start.
#pragma once

#include <vector>

#include "core/events/ui_args.h"
#include "lobby/features/feature_types.h"

struct FeatureEvents {
    /// The announcement page opens (FeatureArgs).
    static constexpr const char* EVENT_FEATURE_UNLOCK_OPEN_UI = "EVENT_FEATURE_UNLOCK_OPEN_UI";
    /// Raised by FeatureSystem::Init with no payload; nothing hears it.
    static constexpr const char* EVENT_FEATURE_UNLOCK_REGISTER_UI = "EVENT_FEATURE_UNLOCK_REGISTER_UI";
};

class FeatureArgs : public UIArgs {
public:
    FeatureType featureType = FeatureType::None;
    /// The features to announce, in order.
    std::vector<FeatureType> featureList;
};
