#include "services/sdk/providers/attribution_tracker_wrapper.h"

#include "services/sdk/outside/attribution_kit.h"

void AttributionTrackerWrapper::Init(bool consent) {
    // The attribution service learns about the install: it only starts with consent.
    if (!consent) {
        AttributionKit::Stop();
        return;
    }
    AttributionKit::Start(AttributionKit::Environment::Production, appToken_);
}
