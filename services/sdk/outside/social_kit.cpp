/*
 * Keeps the kit's switches and callbacks in one shared state and posts an outbox record for each
 * switch change and app activation. Init, Shutdown and NotifyGameShown touch only the state or its
 * callbacks and post nothing themselves.
 */
#include "services/sdk/outside/social_kit.h"

#include "engine/time/reset_on_engine_reset.h"
#include "services/sdk/outside/analytics_outbox.h"

namespace {
struct KitState {
    bool initialized = false;
    bool tracking = false;
    bool idCollection = false;
    bool autoLog = false;
    std::function<void(bool)> onHide;
};
KitState& St() {
    static engine::ResetOnEngineReset<KitState> s;
    return *s;
}

void Record(const char* name, bool value) {
    AnalyticsOutbox::Post(SocialKit::kServiceName, name,
                          std::string("{\"enabled\":") + (value ? "true" : "false") + "}");
}
}  // namespace

bool SocialKit::IsInitialized() { return St().initialized; }

void SocialKit::Init(std::function<void()> onInitialized, std::function<void(bool)> onHideUnity) {
    KitState& s = St();
    s.initialized = true;
    // A second Init replaces the earlier handler.
    s.onHide = std::move(onHideUnity);
    // Runs last, so the callback already sees IsInitialized() return true and the new handler in
    // place.
    if (onInitialized) onInitialized();
}

// Clears the three switches and the hide handler too, not just the initialised flag, and posts no
// record.
void SocialKit::Shutdown() { St() = KitState{}; }

void SocialKit::SetAdvertiserTrackingEnabled(bool enabled) {
    St().tracking = enabled;
    Record("advertiser_tracking", enabled);
}

void SocialKit::SetAdvertiserIDCollectionEnabled(bool enabled) {
    St().idCollection = enabled;
    Record("advertiser_id_collection", enabled);
}

void SocialKit::SetAutoLogAppEventsEnabled(bool enabled) {
    St().autoLog = enabled;
    Record("auto_log_app_events", enabled);
}

bool SocialKit::advertiserTrackingEnabled() { return St().tracking; }
bool SocialKit::advertiserIDCollectionEnabled() { return St().idCollection; }
bool SocialKit::autoLogAppEventsEnabled() { return St().autoLog; }

void SocialKit::ActivateApp() { AnalyticsOutbox::Post(kServiceName, "activate_app", "{}"); }

void SocialKit::NotifyGameShown(bool shown) {
    // Does nothing when no handler is set, as before Init or after Shutdown.
    if (auto& handler = St().onHide) handler(shown);
}
