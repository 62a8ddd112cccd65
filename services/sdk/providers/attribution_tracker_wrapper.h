// Starts the attribution service in its production environment with the app token of the SDK settings,
// when the player agreed to analytics; stops it otherwise.
#pragma once

#include <string>

#include "services/sdk/providers/tracker.h"

class AttributionTrackerWrapper : public ITracker {
public:
    explicit AttributionTrackerWrapper(std::string appToken) : appToken_(std::move(appToken)) {}
    void Init(bool consent) override;

private:
    std::string appToken_;
};
