/*
 * Switches the social kit on or off by consent, with InitCallback as the common last step whether
 * the kit was already up or has just been initialised.
 */
#include "services/sdk/providers/social_tracker_wrapper.h"

#include "services/sdk/outside/social_kit.h"
#include "services/sdk/utils/analytics_log.h"

namespace {
constexpr const char* TAG = "SocialTrackerWrapper";
}

void SocialTrackerWrapper::Init(bool consent) {
    // Stored first, because InitCallback reads it, possibly only later when the kit calls back.
    _idfaConsent = consent;
    if (!consent) {
        if (SocialKit::IsInitialized()) {
            SocialKit::SetAdvertiserTrackingEnabled(false);
            SocialKit::SetAdvertiserIDCollectionEnabled(false);
            SocialKit::SetAutoLogAppEventsEnabled(false);
            SocialKit::Shutdown();
        }
        return;
    }
    if (SocialKit::IsInitialized()) {
        InitCallback();
        return;
    }
    // The callback holds this object's address, so the tracker must still exist when the kit calls
    // it.
    SocialKit::Init([this] { InitCallback(); }, &SocialTrackerWrapper::OnHideUnity);
}

void SocialTrackerWrapper::InitCallback() {
    // Being called back does not prove success, so the kit's state is tested before its settings
    // are touched.
    if (!SocialKit::IsInitialized()) {
        AnalyticsLog::LogW(TAG, kNotInitialisedMessage);
        return;
    }
    SocialKit::SetAdvertiserTrackingEnabled(_idfaConsent);
    SocialKit::SetAdvertiserIDCollectionEnabled(_idfaConsent);
    SocialKit::SetAutoLogAppEventsEnabled(true);
    SocialKit::ActivateApp();
}

void SocialTrackerWrapper::OnHideUnity(bool isGameShown) {
    AnalyticsLog::Log(TAG, isGameShown ? "the social kit's screen closed" : "the social kit's screen covers the game");
}
