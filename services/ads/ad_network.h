// The advertising network as the game sees it: AdsManager tells it that a rewarded video or an interstitial
// is wanted, and the network answers later, on the main thread, through AdsManager's entry points (opened,
// completed, interrupted, failed, not ready, closed, interstitial completed and its revenue).
//   ads.SetNetwork(std::make_shared<ScriptedAdNetwork>());
//   scripted->Script(AdOutcome::Watched);          // the next request fills and is watched to its end
// This build has no real network: ScriptedAdNetwork stands in for one. By default it behaves like a network
// that has nothing to show (no fill) after a short wait, which is what a player without connection meets;
// tests and the debug panel queue the outcomes of the next requests. Its waits run on real time (an opened
// advertisement stops the game's clock) and belong to the AdsManager that asked, so nothing answers once
// that is gone. A new request, or Cancel, drops the one in flight without any answer from the network.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "core/data/game_enums.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"

class AdsManager;

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    /// A rewarded video of `adType` is wanted; the answer goes to `ads`' entry points.
    virtual void RequestRewarded(AdsManager& ads, AdType adType) = 0;
    /// An interstitial is wanted; the answer goes to `ads`' entry points.
    virtual void RequestInterstitial(AdsManager& ads) = 0;
    /// Drops the request in flight: it gets no further call from the network.
    virtual void Cancel() = 0;
};

/// What the scripted network does with one request.
enum class AdOutcome {
    /// Nothing to show: not ready.
    NoFill,
    /// Fills, opens and is watched to its end: completed (a rewarded one) or interstitial completed, then closed.
    Watched,
    /// Fills and opens, and the player closes it before its end: interrupted, then closed.
    ClosedEarly,
    /// The network reports a failure instead of showing anything.
    Failed,
};

class ScriptedAdNetwork : public AdNetwork {
public:
    /// The provider name its answers carry.
    static constexpr const char* kProvider = "house";
    static constexpr const char* kAdUnit = "house-video";

    /// Seconds (real time) before it fills or says it has nothing.
    float loadSeconds = 1.0f;
    /// Seconds (real time) an opened advertisement lasts when it is watched to its end or closed early.
    float showSeconds = 2.0f;
    /// The revenue a watched advertisement reports.
    float revenue = 0.0f;
    /// What requests get once the script is used up.
    AdOutcome defaultOutcome = AdOutcome::NoFill;

    /// Queues the outcome of the next request that has none queued yet.
    void Script(AdOutcome outcome) { script_.push_back(outcome); }
    /// Outcomes queued and not used yet.
    size_t scripted() const { return script_.size(); }
    /// Requests received so far (rewarded and interstitial).
    int requests() const { return requests_; }

    void RequestRewarded(AdsManager& ads, AdType adType) override;
    void RequestInterstitial(AdsManager& ads) override;
    void Cancel() override;

private:
    AdOutcome Next();
    void Start(AdsManager& ads, bool rewarded);
    static engine::Task<> Run(AdOutcome outcome, bool rewarded, float loadSeconds, float showSeconds, float revenue,
                              engine::CancellationToken token);

    std::deque<AdOutcome> script_;
    std::unique_ptr<engine::CancellationTokenSource> inFlight_;
    int requests_ = 0;
};
