#include "services/ads/ad_network.h"

#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "services/ads/ads_manager.h"

AdOutcome ScriptedAdNetwork::Next() {
    if (script_.empty()) return defaultOutcome;
    AdOutcome next = script_.front();
    script_.pop_front();
    return next;
}

void ScriptedAdNetwork::RequestRewarded(AdsManager& ads, AdType) { Start(ads, true); }

void ScriptedAdNetwork::RequestInterstitial(AdsManager& ads) { Start(ads, false); }

void ScriptedAdNetwork::Cancel() {
    if (inFlight_) inFlight_->Cancel();
    inFlight_.reset();
}

void ScriptedAdNetwork::Start(AdsManager& ads, bool rewarded) {
    Cancel();
    ++requests_;
    inFlight_ = std::make_unique<engine::CancellationTokenSource>();
    // The waits belong to the manager: once it is destroyed the network has nobody to answer.
    engine::TaskOwnerScope scope(&ads);
    Run(Next(), rewarded, loadSeconds, showSeconds, revenue, inFlight_->Token()).Forget();
}

engine::Task<> ScriptedAdNetwork::Run(AdOutcome outcome, bool rewarded, float loadSeconds, float showSeconds,
                                      float revenue, engine::CancellationToken token) {
    // Copies only: the network may be replaced while this waits.
    co_await engine::Delay(loadSeconds, engine::TimeKind::Unscaled, token);
    AdsManager* ads = AdsManager::Instance();
    if (!ads) co_return;
    if (outcome == AdOutcome::NoFill || outcome == AdOutcome::Failed) {
        // An interstitial has nothing to grant: whoever waits for it only needs to go on.
        if (!rewarded)
            ads->OnAdInterstitialCompleted();
        else if (outcome == AdOutcome::NoFill)
            ads->OnAdNotReady();
        else
            ads->OnAdFailed();
        co_return;
    }
    ads->OnAdOpen(kProvider, kAdUnit);
    co_await engine::Delay(showSeconds, engine::TimeKind::Unscaled, token);
    ads = AdsManager::Instance();
    if (!ads) co_return;
    if (rewarded) {
        if (outcome == AdOutcome::ClosedEarly)
            ads->OnAdInterrupted();
        else
            ads->OnAdCompleted(false, kProvider, revenue);
    } else {
        if (outcome == AdOutcome::Watched) ads->OnInterestitialRevenue(kProvider, revenue);
        ads->OnAdInterstitialCompleted();
    }
    ads->OnAdClose();
}
