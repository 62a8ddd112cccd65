// Feeds the analytics service from the hub: game starts and finishes as progression events, the custom
// events meant for it as design events, ads, resources and purchases. Made by the hub, it subscribes its
// twelve handlers at once; when the service does not run (no consent) it removes them again, and puts them
// back when the player agrees later.
#pragma once

#include <string>
#include <vector>

#include "services/sdk/hub/analytics_provider.h"

class ServiceAnalyticsProvider : public IAnalyticsProvider {
public:
    ServiceAnalyticsProvider();
    ~ServiceAnalyticsProvider() override;

    void Initialize(bool consent) override;
    bool isSubscribed() const { return !handlerIds_.empty(); }

    /// Switch the service's settings to their basic form and add each name its list lacks.
    static void SetCurrencies(const std::vector<std::string>& currencies);
    static void SetItemTypes(const std::vector<std::string>& itemTypes);

private:
    void Subscribe();
    void Unsubscribe();
    std::vector<int> handlerIds_;
};
