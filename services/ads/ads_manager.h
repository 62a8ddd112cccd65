// Advertising: rewarded videos (watch one, get a reward) and interstitials, shown by the advertising network
// (AdNetwork), which answers through the entry points below. The daily limit table is kept, not enforced.
//   AdsManager::Instance()->OnVideoAdSkippable(AdType::CoinDaily, [] { /* grant */ }, [] { /* no reward */ });
//   AdsManager::Instance()->OnInterstitialAd([] { /* go on */ });
// Promises to the requester:
// - every request gets exactly one answer: a rewarded request either its success callback (the video was
//   watched to its end, or a skip ticket was spent) or its interruption callback (closed early, failed, no
//   fill, no network, replaced by a newer request, the player declined the ticket popup, or the manager
//   went away); an interstitial its callback, whatever happened;
// - the reward is granted only on a completed view, and once: a late or repeated completion finds no
//   request (it is still announced and recorded, with placement None);
// - an opened advertisement stops the game's clock and the music; both come back when it closes, when the
//   request ends without a close, or when the manager is destroyed, unless the player has paused.
// Analytics go through AnalyticsControl when it exists and are skipped otherwise. All of it runs on the main
// thread; the network must call the entry points there.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/base/singleton.h"
#include "core/data/game_enums.h"
#include "services/ads/ad_network.h"

class AdsManager : public Singleton<AdsManager> {
public:
    /// The tip when the network had nothing to show.
    static constexpr const char* MSG_AD_NOT_READY = "msg/ad_not_ready";

    AdsManager() { wantsFrameCalls_ = false; }

    std::function<void()> callbackRewaredSucceed;
    std::function<void()> callbackRewaredInterrupted;
    /// Placement of the pending rewarded request; None when there is none.
    AdType selectedAdType = AdType::None;
    std::function<void()> callbackInterstitialDone;
    /// Views per day and placement (Patrol 5, ShopDaily 20, CoinDaily 2, GemDaily 2, BonfireSpeedUp 6).
    std::map<AdType, int> adLimitDict;

    /// Fills the daily limits and, when none is set, installs the scripted network (no fill by default).
    void Init();
    /// Replaces the network; the old one drops its request. Null leaves the game without one: requests are
    /// then answered at once as not ready.
    void SetNetwork(std::shared_ptr<AdNetwork> network);
    AdNetwork* network() const { return network_.get(); }
    /// The network when it is the scripted one, else null.
    ScriptedAdNetwork* scriptedNetwork() const { return dynamic_cast<ScriptedAdNetwork*>(network_.get()); }

    // ---- requests
    /// A rewarded video that a skip ticket can replace: with a ticket the ad-or-ticket popup asks first.
    void OnVideoAdSkippable(AdType adType, std::function<void()> callbackSucceed,
                            std::function<void()> callbackInterrupted);
    /// A rewarded video: a pending one is answered as interrupted and replaced; the network is asked.
    void OnVideoAd(AdType adType, std::function<void()> callbackSucceed, std::function<void()> callbackInterrupted);
    /// Forgets the pending rewarded request without answering it.
    void ResetRewaredAd();
    /// An interstitial; a pending one is answered first.
    void OnInterstitialAd(std::function<void()> callback);
    /// Always false.
    bool OnCheckIsInterestitalReady() const { return false; }
    /// True while a rewarded request waits for its answer.
    bool hasPendingRewarded() const { return pending_; }
    /// True while an opened advertisement holds the game's clock.
    bool isShowingAd() const { return pausedForAd_; }

    // ---- entry points of the network
    /// Recorded as shown; the game's clock and the music stop.
    void OnAdOpen(const std::string& provider, const std::string& adUnit);
    /// The reward was earned: the success callback (once), the analytics record unless `isSkip`, then the
    /// player action CompleteAD.
    void OnAdCompleted(bool isSkip, const std::string& provider, float revenue);
    /// Closed before its end: the interruption callback.
    void OnAdInterrupted();
    /// The ad-failed tip, the analytics record, the interruption callback.
    void OnAdFailed();
    /// The analytics record; a pending request gets the not-ready tip and its interruption callback.
    void OnAdNotReady();
    /// The game's clock comes back (unless the player paused), and the music with it.
    void OnAdClose();
    /// The interstitial's callback, once.
    void OnAdInterstitialCompleted();
    void OnInterestitialRevenue(const std::string& provider, float revenue);

protected:
    void OnDestroy() override;

private:
    /// Ends the pending rewarded request with its interruption callback (nothing when none is pending).
    void AnswerInterrupted();
    void AnswerInterstitial();
    void ClearRewarded();
    void PauseForAd();
    void RestoreAfterAd();

    std::shared_ptr<AdNetwork> network_;
    bool pending_ = false;
    bool pausedForAd_ = false;
    bool musicMuted_ = false;
};
