#include "ui/fx/vfx_control.h"

#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "ui/fx/vfx_events.h"

void VFXControl::Init() {}

void VFXControl::OnUIReawerdVFX(const std::vector<RewardArgs>& listRewardArgs, std::function<void()> callbackDone) {
    if (EventManager::ListenerCount(VFXEvents::EVENT_ON_VFX_UI_FLYER) == 0) {
        // Nothing would ever end the burst: the rewards are granted already, so the flow goes on.
        engine::Log::Warning("no effect layer shows the reward burst of {} rewards", listRewardArgs.size());
        if (callbackDone) callbackDone();
        return;
    }
    RewardVFXArgs args;
    args.listReward = listRewardArgs;
    args.callbackClose = [callbackDone] {
        if (callbackDone) callbackDone();
    };
    EventManager::TriggerEvent(VFXEvents::EVENT_ON_VFX_UI_FLYER, &args);
}
