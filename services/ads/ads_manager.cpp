/*
 * Carries a rewarded or interstitial request from its caller to the network and turns the
 * network's later calls back into a single callback. A request first ends whatever is still
 * waiting (cancel, answer, restore), then stores its callbacks and asks the network. The rewarded
 * state (two callbacks, the placement and pending_) is cleared as one unit, and before a callback
 * runs, so a callback may start a new request. Pausing is tracked separately by pausedForAd_ and
 * musicMuted_, because an advertisement can end without a close call.
 */
#include "services/ads/ads_manager.h"

#include <exception>
#include <utility>

#include "core/data/item_data.h"
#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "core/locale/loc_keys.h"
#include "core/locale/localization.h"
#include "core/save/game_saver.h"
#include "core/save/player_action.h"
#include "engine/core/log.h"
#include "meta/audio/audio_control.h"
#include "meta/items/item_system.h"
#include "meta/popups/popup_manager.h"
#include "meta/settings/setting_manager.h"
#include "meta/tips/tip_manager.h"
#include "services/analytics/analytics_control.h"

namespace {

void Tip(const char* key) {
    if (TipManager* tips = TipManager::Instance()) tips->OnTip(Localization::Get(key));
}

// A requester's callback must not take the manager's bookkeeping down with it.
void Call(const std::function<void()>& callback, const char* what) {
    // An empty callback is legal and simply skipped, so callers may pass none.
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& ex) {
        // Exceptions derived from std::exception stop here, so the steps after a Call still run,
        // such as the analytics record in OnAdCompleted or the restore in OnAdFailed.
        engine::Log::Error("advertising: the {} callback failed: {}", what, ex.what());
    }
}

}  // namespace

void AdsManager::Init() {
    // The assignment replaces the whole table, so limits changed before Init are lost.
    adLimitDict = {{AdType::Patrol, 5},
                   {AdType::ShopDaily, 20},
                   {AdType::CoinDaily, 2},
                   {AdType::GemDaily, 2},
                   {AdType::BonfireSpeedUp, 6}};
    // A network installed through SetNetwork before Init is kept.
    if (!network_) network_ = std::make_shared<ScriptedAdNetwork>();
}

void AdsManager::SetNetwork(std::shared_ptr<AdNetwork> network) {
    if (network_) network_->Cancel();
    network_ = std::move(network);
}

// ---------------------------------------------------------------- requests

void AdsManager::OnVideoAdSkippable(AdType adType, std::function<void()> callbackSucceed,
                                    std::function<void()> callbackInterrupted) {
    ItemSystem* items = ItemSystem::Instance();
    PopupManager* popups = PopupManager::Instance();
    // Without a ticket, or without the services needed to offer one, the request goes straight to
    // the video. The moves are harmless because this branch returns.
    if (!items || !popups || items->GetItemNum(ItemNames::ITEM_TICKET_AD) <= 0) {
        OnVideoAd(adType, std::move(callbackSucceed), std::move(callbackInterrupted));
        return;
    }
    PopupAdTicketArgs args;
    args.target = PopupManager::kAdTicketPopup;
    // Runs when the player chooses, which may be much later, so it holds copies of the callbacks
    // and looks the item service up again. The ticket count read above may have changed by then,
    // hence the failure callback given to UseItem.
    args.onTicket = [callbackSucceed, callbackInterrupted] {
        ItemSystem* items = ItemSystem::Instance();
        if (!items) {
            engine::Log::Warning("advertising: no item service, the ticket cannot be spent");
            Call(callbackInterrupted, "interruption");
            return;
        }
        items->UseItem(
            ItemNames::ITEM_TICKET_AD, 1,
            [callbackSucceed] {
                // The ticket is gone from the save before the reward is granted.
                if (GameSaver* saver = GameSaver::Instance()) saver->OnSave();
                Call(callbackSucceed, "success");
            },
            [callbackInterrupted] { Call(callbackInterrupted, "interruption"); }, LocKeys::TIP_LACK_ITEM);
    };
    // Captures no this: the manager is looked up when the choice is made, and the requester still
    // hears an interruption if it has gone.
    args.onAd = [adType, callbackSucceed, callbackInterrupted] {
        if (AdsManager* ads = AdsManager::Instance())
            ads->OnVideoAd(adType, callbackSucceed, callbackInterrupted);
        else
            Call(callbackInterrupted, "interruption");
    };
    args.onCancel = [callbackInterrupted] { Call(callbackInterrupted, "interruption"); };
    popups->OnPopupAdTicket(args);
}

void AdsManager::OnVideoAd(AdType adType, std::function<void()> callbackSucceed,
                           std::function<void()> callbackInterrupted) {
    // Cancel comes before the answer, so the old request cannot reach an entry point later and be
    // taken for the new one.
    if (pending_) {
        engine::Log::Info("advertising: a new request replaces the one for {}", EnumName(selectedAdType));
        if (network_) network_->Cancel();
        AnswerInterrupted();
    }
    if (callbackInterstitialDone) {
        if (network_) network_->Cancel();
        AnswerInterstitial();
    }
    // A cancelled advertisement may already have been open and will send no close, so the clock
    // and music are given back here.
    RestoreAfterAd();
    callbackRewaredSucceed = std::move(callbackSucceed);
    callbackRewaredInterrupted = std::move(callbackInterrupted);
    selectedAdType = adType;
    // The request is fully stored before the network is asked. OnAdNotReady below already depends
    // on it: it reads the placement for analytics and pending_ for the tip.
    pending_ = true;
    if (!network_) {
        engine::Log::Warning("advertising: no network, nothing to show for {}", EnumName(adType));
        OnAdNotReady();
        return;
    }
    network_->RequestRewarded(*this, adType);
}

void AdsManager::ResetRewaredAd() { ClearRewarded(); }

void AdsManager::OnInterstitialAd(std::function<void()> callback) {
    // Rewarded and interstitial requests share the one network, so either kind pushes out the
    // other.
    if (pending_) {
        if (network_) network_->Cancel();
        AnswerInterrupted();
    }
    if (callbackInterstitialDone) {
        if (network_) network_->Cancel();
        AnswerInterstitial();
    }
    RestoreAfterAd();
    // An empty callback still marks the interstitial as pending, so its completion is told apart.
    callbackInterstitialDone = callback ? std::move(callback) : [] {};
    if (!network_) {
        engine::Log::Warning("advertising: no network, no interstitial");
        AnswerInterstitial();
        return;
    }
    network_->RequestInterstitial(*this);
}

// ---------------------------------------------------------------- entry points

void AdsManager::OnAdOpen(const std::string& provider, const std::string& adUnit) {
    // For an interstitial the placement is None here, since OnInterstitialAd leaves no rewarded
    // request pending.
    if (AnalyticsControl* analytics = AnalyticsControl::Instance())
        analytics->OnLogAdShow(selectedAdType, provider, adUnit);
    PauseForAd();
}

void AdsManager::OnAdCompleted(bool isSkip, const std::string& provider, float revenue) {
    // Taken before the callback runs: a callback that asks for the next video keeps its own request, and a
    // second completion finds nothing to grant.
    std::function<void()> succeed = std::move(callbackRewaredSucceed);
    // Copied because ClearRewarded resets it; otherwise a CoinDaily view would be recorded as
    // None.
    AdType adType = selectedAdType;
    ClearRewarded();
    Call(succeed, "success");
    if (!isSkip)
        if (AnalyticsControl* analytics = AnalyticsControl::Instance())
            analytics->OnLogAdCompleted(adType, provider, revenue);
    PlayerActionArgs args;
    args.action = ActionType::CompleteAD;
    EventManager::TriggerEvent(ActionEvents::EVENT_ON_ACTION, &args);
}

void AdsManager::OnAdInterrupted() { AnswerInterrupted(); }

void AdsManager::OnAdFailed() {
    Tip(LocKeys::MSG_AD_FAILED);
    // Recorded before AnswerInterrupted, which resets the placement to None.
    if (AnalyticsControl* analytics = AnalyticsControl::Instance()) analytics->OnLogAdFailed(selectedAdType);
    AnswerInterrupted();
    RestoreAfterAd();
}

void AdsManager::OnAdNotReady() {
    if (AnalyticsControl* analytics = AnalyticsControl::Instance()) analytics->OnLogAdNotReady(selectedAdType);
    // Tested before AnswerInterrupted clears pending_; a not-ready call with no rewarded request
    // waiting shows no tip.
    if (pending_) Tip(MSG_AD_NOT_READY);
    AnswerInterrupted();
    RestoreAfterAd();
}

void AdsManager::OnAdClose() {
    // The flags are copied and cleared before the calls out, so a RestoreAfterAd reached from one
    // of them finds nothing left to undo.
    bool muted = musicMuted_;
    pausedForAd_ = false;
    musicMuted_ = false;
    if (Game* game = Game::Instance())
        game->ResumeGameAD();
    else
        engine::Log::Warning("Game does not exist; nothing to resume after the advertisement");
    // Only a mute made by PauseForAd is undone; music the player had switched off stays off.
    if (muted)
        if (AudioControl* audio = AudioControl::Instance()) audio->UnMuteMusic();
}

void AdsManager::OnAdInterstitialCompleted() {
    AnswerInterstitial();
    // The callback may just have asked for a rewarded video, which sets pending_. OnVideoAd has
    // then restored the old pause itself, and restoring again could resume the game under the new
    // advertisement.
    if (!pending_) RestoreAfterAd();
}

void AdsManager::OnInterestitialRevenue(const std::string& provider, float revenue) {
    if (AnalyticsControl* analytics = AnalyticsControl::Instance())
        analytics->OnLogInterstitialRevenue(provider, revenue);
}

// ---------------------------------------------------------------- bookkeeping

void AdsManager::OnDestroy() {
    // The game is closing or restarting: whoever waits is told now, and nothing answers later.
    if (network_) network_->Cancel();
    if (pending_) engine::Log::Info("advertising: the game closed during a request for {}", EnumName(selectedAdType));
    // Both answers are harmless when nothing waits: the first tests pending_, the second skips an
    // empty callback.
    AnswerInterrupted();
    AnswerInterstitial();
    RestoreAfterAd();
}

void AdsManager::AnswerInterrupted() {
    if (!pending_) return;
    // Moved to a local so that ClearRewarded can run first; clearing after the call would wipe a
    // request made by the callback.
    std::function<void()> interrupted = std::move(callbackRewaredInterrupted);
    ClearRewarded();
    Call(interrupted, "interruption");
}

void AdsManager::AnswerInterstitial() {
    std::function<void()> done = std::move(callbackInterstitialDone);
    // A moved-from std::function has an unspecified value, and a non-empty one means a pending
    // interstitial, so it is emptied explicitly.
    callbackInterstitialDone = nullptr;
    Call(done, "interstitial");
}

void AdsManager::ClearRewarded() {
    callbackRewaredSucceed = nullptr;
    callbackRewaredInterrupted = nullptr;
    selectedAdType = AdType::None;
    pending_ = false;
}

void AdsManager::PauseForAd() {
    // A second open during the same pause changes nothing, so one close is enough to undo it.
    if (pausedForAd_) return;
    pausedForAd_ = true;
    if (Game* game = Game::Instance()) game->PauseGameAD();
    SettingManager* settings = SettingManager::Instance();
    AudioControl* audio = AudioControl::Instance();
    // A missing SettingManager counts as music on. With isMusicOn at 0, musicMuted_ stays false
    // and the close leaves the music alone.
    if (audio && (!settings || settings->isMusicOn == 1)) {
        audio->MuteMusic();
        musicMuted_ = true;
    }
}

void AdsManager::RestoreAfterAd() {
    // The guard matters because OnAdClose resumes the game whether or not an advertisement had
    // paused it.
    if (pausedForAd_) OnAdClose();
}
