// The entry point of the visual effects. World effects (hits, deaths, blasts) are made in the scene at a world
// position and destroyed when their lifetime (from the effect table) is over; UI effects are requests to the
// UI effect layer (UIVFX): icon flights to their counters, the reward burst, battle coins flying to the battle
// coin counter, quick flights and one-shot effects.
//   VFXControl::Instance()->OnPlayVFX("vfx_hit", unit.position());
//   VFXControl::Instance()->OnUIFlyVFX(ItemNames::GEM, ItemNames::GEM, {540, 960}, 1, 5, UIVFXAnimID::Fly2, false);
//   VFXControl::Instance()->OnUIReawerdVFX(rewards, [] { GameSaver::Instance()->OnSave(); });
// An effect name missing from the table or the preload shows nothing (logged).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/assets/game_assets_manager.h"
#include "core/base/singleton.h"
#include "core/base/string_hash.h"
#include "core/pools/pool.h"
#include "core/data/reward_args.h"
#include "engine/core/math.h"
#include "meta/fx/vfx_events.h"

class VFXControl : public Singleton<VFXControl> {
public:
    /// The effect of a quick flight, and the selection effect.
    static constexpr const char* kRoundFlyEffect = "vfx_ui_round_fly";
    static constexpr const char* kSelectEffect = "vfx_select";
    /// How many ended objects a world effect's pool keeps for the next plays.
    static constexpr int kIdleEffects = 1000;

    VFXControl() { wantsFrameCalls_ = false; }

    /// Does nothing.
    void Init() {}
    /// Does nothing.
    void OnCreateVFX(engine::Vec3 /*pos*/, std::string_view /*vfxName*/) {}
    /// Shows the effect under this object at `pos`, started from its beginning, and ends it after its lifetime.
    void OnPlayVFX(std::string_view vfxName, engine::Vec3 pos);
    /// A one-shot UI effect at the screen point (pos.x, pos.y) for its lifetime.
    void OnUIPlayVFX(std::string_view vfxName, engine::Vec3 pos);
    /// The reward burst of `listRewardArgs`; `callbackDone` runs when the burst ends (at once, with a log
    /// line, when no effect layer hears it).
    void OnUIReawerdVFX(const std::vector<RewardArgs>& listRewardArgs, std::function<void()> callbackDone = {});
    /// `num` icons of `targetName` fly from `pos` to the counter named `target`.
    void OnUIFlyVFX(std::string_view targetName, std::string_view target, engine::Vec3 pos, float size, int num,
                    UIVFXAnimID animID, bool isWorld, std::function<void()> callbackDone = {});
    /// The same towards the screen point `targetPoint`.
    void OnUIFlyVFX(std::string_view targetName, engine::Vec3 pos, engine::Vec3 targetPoint, float size, int num,
                    UIVFXAnimID animID, bool isWorld, std::function<void()> callbackDone = {});
    /// The quick-flight effect from `pos` to `targetPoint` (screen points).
    void OnRoundFlyVFX(engine::Vec3 pos, engine::Vec3 targetPoint, std::function<void()> callbackDone = {});
    /// One battle coin per world position flies to the battle coin counter.
    void OnBattleCoinVFX(const std::vector<engine::Vec3>& positions);
    /// The selection effect at `pos`, scaled by `size`, moves to `targetPoint` in 0.2 s; on arrival the
    /// callback runs and the effect goes 0.5 s later.
    void OnPlaySelectVFX(engine::Vec3 pos, engine::Vec3 targetPoint, float size,
                         std::function<void()> callbackDone = {});

    /// The lifetime of an effect from the effect table; below 0 when the table has no such row.
    static float LifeOf(std::string_view vfxName);
    /// How many world effects are showing now.
    size_t LiveEffectCount() const { return live_.size(); }

private:
    struct EffectPool {
        engine::Ref<Pool> pool;
        GameAssetsManager::TemplatePtr templ;  // what the pool's objects were made from
    };
    struct LiveEffect {
        engine::Ref<engine::GameObject> go;
        engine::Ref<Pool> pool;
        double due;  // game time at which it ends
    };

    /// The pool of `vfxName`, made anew when the asset service now holds another template for it.
    Pool* PoolOf(std::string_view vfxName, const GameAssetsManager::TemplatePtr& templ);
    /// Gives back the effects whose lifetime is over, at the point of the frame where deferred destroys run.
    void EndDueEffects();

    std::unordered_map<std::string, EffectPool, StringHash, std::equal_to<>> pools_;
    std::vector<LiveEffect> live_;
};
