/*
 * Turns each kind of tip into one TipArgs with its type and the fields that kind uses, and raises
 * it as a single event. Nothing is drawn or remembered here, so a tip raised while nobody listens
 * is lost.
 */
#include "meta/tips/tip_manager.h"

#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "meta/tips/tip_events.h"

namespace {
// The payload lives on the caller's stack and is gone once the operation returns, so a listener
// that needs its contents later must copy them.
void Raise(TipArgs& args) { EventManager::TriggerEvent(TipEvents::EVENT_TIP_ON_UI, &args); }
}  // namespace

void TipManager::Init() {}

void TipManager::OnTip(const std::string& content) {
    TipArgs args;
    args.tipType = TipType::Text;
    args.textTip = content;
    Raise(args);
}

void TipManager::OnTipUnlock(engine::Vec2 pos, const std::string& textTitle, const std::string& textContent) {
    TipArgs args;
    args.tipType = TipType::Unlock;
    args.posX = pos.x;
    args.posY = pos.y;
    args.textTipUnlockTitle = textTitle;
    args.textTipUnlockContent = textContent;
    Raise(args);
}

void TipManager::OnTipReward(engine::Vec2 pos, const std::vector<RewardArgs>& listRewardArgs) {
    TipArgs args;
    args.tipType = TipType::Reward;
    args.posX = pos.x;
    args.posY = pos.y;
    args.rewardArgs = listRewardArgs;
    Raise(args);
}

void TipManager::OnTipHubText(engine::Vec2 pos, const std::string& textContent) {
    TipArgs args;
    args.tipType = TipType::HubText;
    args.posX = pos.x;
    args.posY = pos.y;
    args.textTip = textContent;
    Raise(args);
}

void TipManager::OnTipPowerChange(int numberOrigin, int numberResult) {
    // An unchanged number is no news, so no event goes out; a drop is raised just like a rise.
    if (numberOrigin == numberResult) return;
    TipArgs args;
    args.tipType = TipType::PowerChange;
    args.numberOrigin = numberOrigin;
    args.numberResult = numberResult;
    Raise(args);
}

void TipManager::OnTipHubTokenInfo(engine::Vec2 pos) {
    TipArgs args;
    args.tipType = TipType::TokenInfo;
    args.posX = pos.x;
    args.posY = pos.y;
    Raise(args);
}

void TipManager::Show(const std::string& content) {
    // Usable from code that cannot tell whether the service exists, because the instance is tested
    // before use.
    if (TipManager* tips = Instance()) {
        tips->OnTip(content);
        return;
    }
    engine::Log::Warning("tip without a tip service: {}", content);
}
