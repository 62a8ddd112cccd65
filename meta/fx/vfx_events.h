// The screen effects' requests (event keys) and their payloads. VFXControl raises them; the UI effect layer
// (UIVFX) hears them.
//   UIFlyVFXArgs args;  args.name = ItemNames::COIN;  args.target = ItemNames::COIN;  args.num = 5;
//   EventManager::TriggerEvent(VFXEvents::EVENT_ON_VFX_UI_FLY, &args);
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/data/reward_args.h"
#include "core/events/ui_args.h"
#include "engine/core/math.h"

struct VFXEvents {
    /// The reward burst: icons scatter and gather at their counters; its close callback runs at the end.
    static constexpr const char* EVENT_ON_VFX_UI_FLYER = "OnUIVFXFlyerUI";
    /// A one-shot UI effect at a screen point for its lifetime.
    static constexpr const char* EVENT_ON_VFX_UI_PLAY = "OnUIVFXPlay";
    /// Icons flying from a point to a counter (or to a screen point).
    static constexpr const char* EVENT_ON_VFX_UI_FLY = "OnUIVFXFly";
    /// One quick flight of an effect between two screen points.
    static constexpr const char* EVENT_ON_VFX_UI_ROUND_FLY = "OnUIVFXRoundFly";
    /// One battle coin flying from the field to the battle coin counter.
    static constexpr const char* EVENT_ON_VFX_BATTLE_COIN = "OnVFXBattleCoin";
    /// Declared; nothing raises or hears it.
    static constexpr const char* EVENT_ON_VFX_UI = "OnVFXUI";
};

/// How a flying icon starts.
enum class UIVFXAnimID { None = 0, Fly = 1, Fly2 = 2, Fly3 = 3 };

class RewardVFXArgs : public UIArgs {
public:
    bool isWorld = false;
    engine::Vec2 spawmPoint{};
    engine::Vec3 targetPoint{};
    std::vector<RewardArgs> listReward;
};

class VFXPlayArgs : public UIArgs {
public:
    std::string target;  // the effect's name
    float life = 0;
    float posX = 0, posY = 0;
};

class UIFlyVFXArgs : public UIArgs {
public:
    std::string name;    // the item or icon shown
    std::string target;  // the counter flown to; empty when targetPoint is used
    float size = 1;
    int num = 1;
    UIVFXAnimID animID = UIVFXAnimID::Fly2;
    engine::Vec2 spawmPoint{};
    engine::Vec3 targetPoint{};
    bool isWorld = false;  // the spawn point is a world position
    std::function<void()> callback;
};
