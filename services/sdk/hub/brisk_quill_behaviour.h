// The publisher SDK's host component. Its consent step is the player's analytics switch in the settings
// (stored, off until the player turns it on); when the step is done its tracking starts: the attribution
// and social trackers with the consent flag, then AnalyticsManager::Initialize(settings, consent) and, once
// per run of the program, TrackApplicationLaunch. It follows the switch at once, and an account deletion
// counts as a refusal. A refusal stops the trackers and providers and deletes the analytics queue and what
// was recorded, so nothing is kept or sent without consent.
//   services.AddComponent<BriskQuillBehaviour>().Init();     // a start-up row
// Coming back from the background raises the hub's resume event. The performance sampler and the
// vibration reset (VibrationsInitialization) live on its object.
#pragma once

#include <memory>
#include <vector>

#include "core/base/singleton.h"
#include "meta/settings/setting_events.h"
#include "services/sdk/hub/brisk_quill_settings.h"
#include "services/sdk/providers/tracker.h"

class BriskQuillBehaviour : public Singleton<BriskQuillBehaviour> {
public:
    static constexpr const char* TAG = "BriskQuillBehaviour";

    /// The SDK's settings (currencies, item types, attribution token).
    BriskQuillSettings settings;

    /// True when the stored consent says the player agreed.
    static bool HasStoredConsent();
    /// Runs the consent step (the stored consent) and starts the tracking with its answer.
    void Init();
    /// The tracking start with `consent`; a refusal also deletes the queue and the recorded events.
    void StartTracking(bool consent);
    /// The consent the tracking last started with.
    bool consent() const { return consent_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnConsentChanged(AnalyticsConsentArgs* args);
    void OnAccountDeleted(DeleteAccountArgs* args);
    std::vector<std::unique_ptr<ITracker>> trackers_;
    bool consent_ = false;
};
