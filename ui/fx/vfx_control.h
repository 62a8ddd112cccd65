// Screen effects. Built so far: the request of the reward burst (OnUIReawerdVFX). The effect layer that
// draws it comes with the screen effects; until a layer hears the request, its callback runs at once so
// that the caller's flow goes on.
//   VFXControl::Instance()->OnUIReawerdVFX(rewards, [] { GameSaver::Instance()->OnSave(); });
#pragma once

#include <functional>
#include <vector>

#include "core/base/singleton.h"
#include "ui/rewards/reward_args.h"

class VFXControl : public Singleton<VFXControl> {
public:
    VFXControl() { wantsFrameCalls_ = false; }

    /// Does nothing.
    void Init();
    /// Raises the reward burst for `listRewardArgs`; `callbackDone` runs when the burst ends (at once, with a
    /// log line, when no effect layer hears it).
    void OnUIReawerdVFX(const std::vector<RewardArgs>& listRewardArgs, std::function<void()> callbackDone = {});
};
