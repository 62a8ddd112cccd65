// How the publisher provider is set up (immutable): the tune and analytics switches, the legacy A/B test
// name and a proxy server; the editor advertising id stays empty.
#pragma once

#include <string>

class PellarAnalyticsParameters {
public:
    PellarAnalyticsParameters(bool usePellarTune, bool usePellarAnalytics, std::string legacyABTestName,
                              std::string proxyServer)
        : UsePellarTune(usePellarTune),
          UsePellarAnalytics(usePellarAnalytics),
          LegacyABTestName(std::move(legacyABTestName)),
          ProxyServer(std::move(proxyServer)) {}

    const bool UsePellarTune;
    const bool UsePellarAnalytics;
    const std::string LegacyABTestName;
    const std::string EditorIdfa;
    const std::string ProxyServer;
};
