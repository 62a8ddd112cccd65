// Feeds the publisher's analytics client from the hub: launches, game starts and finishes, performance
// metrics, ads, item transactions and the custom events meant for it, each as a named event with its data
// entries. It listens only while the player agrees to analytics: without consent it removes its handlers
// and stops the client (the publisher's own design would ignore consent; this game does not).
#pragma once

#include <vector>

#include "services/sdk/hub/analytics_provider.h"
#include "services/sdk/providers/pellar_analytics_parameters.h"

class PellarAnalyticsProvider : public IAnalyticsProvider {
public:
    explicit PellarAnalyticsProvider(PellarAnalyticsParameters parameters);
    ~PellarAnalyticsProvider() override;

    /// With consent: listens (when UsePellarAnalytics) and starts the client; without: stops both.
    void Initialize(bool consent) override;
    bool isSubscribed() const { return !handlerIds_.empty(); }
    const PellarAnalyticsParameters& parameters() const { return _parameters; }

private:
    void Instantiate(const std::string& mediation);
    void Subscribe();
    void Unsubscribe();
    PellarAnalyticsParameters _parameters;
    std::vector<int> handlerIds_;
};
