// The SDK's settings: the currencies and item types the analytics service knows, and the attribution
// service's app token (empty in this build, which has no attribution account).
#pragma once

#include <string>
#include <vector>

struct BriskQuillSettings {
    std::vector<std::string> currencies{"coin", "gem"};
    std::vector<std::string> itemTypes{"item", "chest", "card"};
    std::string attributionAppToken;
    /// The settings' own switch for the publisher analytics; the hub does not read it.
    bool usePellarAnalytics = true;
};
