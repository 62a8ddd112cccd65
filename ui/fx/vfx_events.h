// The screen effects' requests and payloads. Only the reward burst's request exists yet.
#pragma once

#include <vector>

#include "core/events/ui_args.h"
#include "engine/core/math.h"
#include "ui/rewards/reward_args.h"

struct VFXEvents {
    /// The reward burst: icons scatter and gather at their counters; its close callback runs at the end.
    static constexpr const char* EVENT_ON_VFX_UI_FLYER = "OnUIVFXFlyerUI";
};

class RewardVFXArgs : public UIArgs {
public:
    bool isWorld = false;
    engine::Vec2 spawmPoint{};
    engine::Vec3 targetPoint{};
    std::vector<RewardArgs> listReward;
};
