/*
 * Starts the analytics tracking with the player's stored consent and starts it again when that
 * answer changes. Init, the settings switch and an account deletion all lead to StartTracking,
 * which passes the flag to the trackers, then to the hub, and raises ConsentGiven last. Awake and
 * OnDestroy bracket the time in which setting events are heard.
 */
#include "services/sdk/hub/brisk_quill_behaviour.h"

#include "core/events/event_manager.h"
#include "core/haptics/vibrations_initialization.h"
#include "core/settings/setting_keys.h"
#include "engine/core/game_object.h"
#include "engine/platform/prefs.h"
#include "engine/time/reset_on_engine_reset.h"
#include "services/sdk/hub/analytics_manager.h"
#include "services/sdk/outside/analytics_outbox.h"
#include "services/sdk/providers/attribution_tracker_wrapper.h"
#include "services/sdk/providers/social_tracker_wrapper.h"
#include "services/sdk/utils/analytics_event_logger.h"
#include "services/sdk/utils/analytics_log.h"

namespace {
/// A restart of the game scene is no new launch of the application.
bool& LaunchTracked() {
    static engine::ResetOnEngineReset<bool> tracked;
    return *tracked;
}
}  // namespace

// A missing value reads as -1, so both "never asked" and a stored 0 count as no consent.
bool BriskQuillBehaviour::HasStoredConsent() { return engine::Prefs::GetInt(SettingKeys::ANALYTICS_CONSENT, -1) == 1; }

void BriskQuillBehaviour::Awake() {
    // Added just when absent, so an object that already carries the component does not get a
    // second one.
    if (!gameObject().GetComponent<VibrationsInitialization>()) gameObject().AddComponent<VibrationsInitialization>();
    EventManager::StartListening<AnalyticsConsentArgs>(SettingEvents::EVENT_SETTING_ANALYTICS_CONSENT, this,
                                                       &BriskQuillBehaviour::OnConsentChanged);
    EventManager::StartListening<DeleteAccountArgs>(SettingEvents::EVENT_SETTING_DELETE_ACCOUNT, this,
                                                    &BriskQuillBehaviour::OnAccountDeleted);
}

void BriskQuillBehaviour::OnDestroy() {
    // Event, object and method must match the registration in Awake; a listener left behind would
    // point at a destroyed component.
    EventManager::StopListening<AnalyticsConsentArgs>(SettingEvents::EVENT_SETTING_ANALYTICS_CONSENT, this,
                                                      &BriskQuillBehaviour::OnConsentChanged);
    EventManager::StopListening<DeleteAccountArgs>(SettingEvents::EVENT_SETTING_DELETE_ACCOUNT, this,
                                                   &BriskQuillBehaviour::OnAccountDeleted);
}

void BriskQuillBehaviour::Init() {
    bool consent = HasStoredConsent();
    AnalyticsLog::Log(TAG, consent ? "analytics consent given" : "no analytics consent: nothing is recorded");
    StartTracking(consent);
}

void BriskQuillBehaviour::StartTracking(bool consent) {
    consent_ = consent;
    // The trackers are made on the first start and kept; later starts call Init on the same
    // objects with the new flag.
    if (trackers_.empty()) {
        trackers_.push_back(std::make_unique<AttributionTrackerWrapper>(settings.attributionAppToken));
        trackers_.push_back(std::make_unique<SocialTrackerWrapper>());
    }
    for (auto& tracker : trackers_) tracker->Init(consent);
    AnalyticsManager::Initialize(settings, consent);
    // The deletion comes after the trackers and the hub have received the refusal.
    if (!consent) {
        AnalyticsOutbox::DeleteQueue();
        AnalyticsEventLogger::GetInstance().Clear();
    }
    if (!LaunchTracked()) {
        // Set once per run whatever the consent, so switching consent later does not count as
        // another launch.
        LaunchTracked() = true;
        AnalyticsManager::TrackApplicationLaunch();
    }
    // Handlers run after the hub has been initialised. The advertising consent is passed as false
    // on each start.
    BriskQuill::ConsentGiven().Raise(consent, false);
}

void BriskQuillBehaviour::OnConsentChanged(AnalyticsConsentArgs* args) {
    // An unchanged answer is dropped, which avoids a needless restart and a second ConsentGiven.
    if (!args || args->given == consent_) return;
    StartTracking(args->given);
}

// Goes past the unchanged-answer check, so the queue and recorded events are deleted even when
// consent was already off.
void BriskQuillBehaviour::OnAccountDeleted(DeleteAccountArgs*) { StartTracking(false); }

void BriskQuillBehaviour::OnApplicationPause(bool paused) {
    if (!paused) AnalyticsManager::OnApplicationResume();
}
