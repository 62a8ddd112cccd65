// The analytics configuration the publisher provider hands to its client; empty (the client's defaults)
// unless something sets one.
#pragma once

#include <memory>

#include "services/sdk/utils/analytics_config.h"

class PellarAnalyticsConfig {
public:
    /// The configuration set, or null.
    static std::shared_ptr<AnalyticsConfig>& Config();
};
