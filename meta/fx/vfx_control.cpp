/*
 * Plays effects in two ways. World effects are taken from a pool per effect name, noted in live_
 * with their end time, and switched off by a frame hook once that time has passed; the selection
 * effect is instead created and destroyed directly. UI effects are only described here: the method
 * fills an argument struct and raises an event, and the layer that listens does the drawing. The
 * effect table supplies lifetimes, and a name without a row is logged and not played.
 */
#include "meta/fx/vfx_control.h"

#include <exception>

#include "core/assets/game_assets_manager.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "ui/widgets/dynamic_control.h"

namespace {
GameAssetsManager::TemplatePtr Template(std::string_view vfxName) {
    GameAssetsManager* assets = GameAssetsManager::Instance();
    if (!assets) {
        engine::Log::Error("no asset service: the effect '{}' is not shown", vfxName);
        return nullptr;
    }
    return assets->GetVFXPrefab(vfxName);  // logs a name it does not hold
}

// The arguments are locals of the calling method, so a handler must copy whatever it needs later.
// A standard exception from a handler stops here as a log line, and the game code that asked for
// the effect carries on.
template <class Args>
void Raise(const char* key, Args& args) {
    try {
        EventManager::TriggerEvent(key, &args);
    } catch (const std::exception& ex) {
        engine::Log::Error("a handler of {} failed: {}", key, ex.what());
    }
}
}  // namespace

// Returns -1 for a missing or null row. Callers test for below zero, so a lifetime of 0 still
// counts as a known effect.
float VFXControl::LifeOf(std::string_view vfxName) {
    const auto& table = GameData::AllVFX();
    auto it = table.find(std::string(vfxName));
    return it == table.end() || !it->second ? -1.0f : it->second->life;
}

void VFXControl::OnPlayVFX(std::string_view vfxName, engine::Vec3 pos) {
    if (vfxName.empty()) return;
    float life = LifeOf(vfxName);
    if (life < 0) {
        engine::Log::Error("the effect '{}' is not in the effect table", vfxName);
        return;
    }
    GameAssetsManager::TemplatePtr effect = Template(vfxName);
    if (!effect) return;
    Pool* pool = PoolOf(vfxName, effect);
    // An idle object comes back switched off; switching it on restarts its particles, which take their
    // position only when they are emitted, so placing it after Get starts it where a new one would.
    engine::GameObject* go = pool ? pool->Get() : nullptr;
    if (!go) return;
    go->transform().SetPosition(pos);
    // The end is stored as an absolute time: an effect of 1.5 s started at 12.0 is due at 13.5.
    // EndDueEffects does the rest.
    live_.push_back({go, pool, engine::Time::timeAsDouble() + life});
}

Pool* VFXControl::PoolOf(std::string_view vfxName, const GameAssetsManager::TemplatePtr& templ) {
    // Deferred destroys run just before the render hooks: ending effects there keeps their last frame.
    static const int endHook = engine::FrameLoop::AddHook(engine::FramePhase::Render, [] {
        if (VFXControl* vfx = Instance()) vfx->EndDueEffects();
    });
    (void)endHook;
    auto it = pools_.find(vfxName);
    if (it == pools_.end()) it = pools_.emplace(std::string(vfxName), EffectPool{}).first;
    EffectPool& entry = it->second;
    // Both tests are needed: the pool may have been destroyed, or the template replaced. A new
    // entry has no pool and falls through to the creation below.
    if (entry.pool && entry.templ == templ) return entry.pool.get();
    // A reloaded template: what the old pool holds was made from the old one and is dropped with it.
    if (Pool* old = entry.pool.get()) engine::Object::Destroy(&old->gameObject());
    engine::GameObject& holder = engine::GameObject::Create(std::string(vfxName), &transform());
    Pool& pool = holder.AddComponent<Pool>();
    // Ending only switches it off: name, scale and the rest stay as the template made them.
    pool.PoolInit(templ.get(), kIdleEffects, &holder.transform(), Pool::PoolRelease::Other,
                  [](engine::GameObject& go) { go.SetActive(false); });
    entry.pool = &pool;
    entry.templ = templ;
    return &pool;
}

void VFXControl::EndDueEffects() {
    if (live_.empty()) return;
    double now = engine::Time::timeAsDouble();
    // Compacts the list in place, with w as the next slot to keep. For running, due, running, the
    // second is released, the third moves to slot 1 and the erase cuts the tail, so the order of
    // the survivors holds.
    size_t w = 0;
    for (size_t i = 0; i < live_.size(); ++i) {
        LiveEffect& e = live_[i];
        engine::GameObject* go = e.go.get();
        // The small tolerance ends an effect in the frame that reaches its due time, even if
        // rounding leaves now a hair short. An entry whose object is already gone is dropped as
        // well.
        if (go && e.due > now + 1e-9) {
            if (w != i) live_[w] = std::move(e);
            ++w;
            continue;
        }
        if (Pool* pool = e.pool.get(); go && pool) pool->Release(go);
    }
    live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(w), live_.end());
}

void VFXControl::OnUIPlayVFX(std::string_view vfxName, engine::Vec3 pos) {
    VFXPlayArgs args;
    args.target = std::string(vfxName);
    args.posX = pos.x;
    args.posY = pos.y;
    // The layer times the effect by this value and does not look it up itself, so it has to be
    // valid before the event goes out.
    args.life = LifeOf(vfxName);
    if (args.life < 0) {
        engine::Log::Error("the UI effect '{}' is not in the effect table", vfxName);
        return;
    }
    Raise(VFXEvents::EVENT_ON_VFX_UI_PLAY, args);
}

void VFXControl::OnUIReawerdVFX(const std::vector<RewardArgs>& listRewardArgs, std::function<void()> callbackDone) {
    if (EventManager::ListenerCount(VFXEvents::EVENT_ON_VFX_UI_FLYER) == 0) {
        // Nothing would ever end the burst: the rewards are granted already, so the flow goes on.
        engine::Log::Warning("no effect layer shows the reward burst of {} rewards", listRewardArgs.size());
        if (callbackDone) callbackDone();
        return;
    }
    RewardVFXArgs args;
    args.listReward = listRewardArgs;
    // The wrapper makes callbackClose callable even when the caller passed no callback.
    args.callbackClose = [callbackDone] {
        if (callbackDone) callbackDone();
    };
    Raise(VFXEvents::EVENT_ON_VFX_UI_FLYER, args);
}

void VFXControl::OnUIFlyVFX(std::string_view targetName, std::string_view target, engine::Vec3 pos, float size, int num,
                            UIVFXAnimID animID, bool isWorld, std::function<void()> callbackDone) {
    UIFlyVFXArgs args;
    args.name = std::string(targetName);
    args.target = std::string(target);
    args.spawmPoint = {pos.x, pos.y};
    args.size = size;
    args.num = num;
    args.animID = animID;
    args.isWorld = isWorld;
    args.callback = std::move(callbackDone);
    Raise(VFXEvents::EVENT_ON_VFX_UI_FLY, args);
}

// args.target stays unset here, which is how the layer knows to use targetPoint instead of a named
// counter.
void VFXControl::OnUIFlyVFX(std::string_view targetName, engine::Vec3 pos, engine::Vec3 targetPoint, float size,
                            int num, UIVFXAnimID animID, bool isWorld, std::function<void()> callbackDone) {
    UIFlyVFXArgs args;
    args.name = std::string(targetName);
    args.spawmPoint = {pos.x, pos.y};
    args.targetPoint = targetPoint;
    args.size = size;
    args.num = num;
    args.animID = animID;
    args.isWorld = isWorld;
    args.callback = std::move(callbackDone);
    Raise(VFXEvents::EVENT_ON_VFX_UI_FLY, args);
}

void VFXControl::OnRoundFlyVFX(engine::Vec3 pos, engine::Vec3 targetPoint, std::function<void()> callbackDone) {
    UIFlyVFXArgs args;
    args.name = kRoundFlyEffect;
    args.spawmPoint = {pos.x, pos.y};
    args.targetPoint = targetPoint;
    args.isWorld = false;
    args.callback = std::move(callbackDone);
    Raise(VFXEvents::EVENT_ON_VFX_UI_ROUND_FLY, args);
}

void VFXControl::OnBattleCoinVFX(const std::vector<engine::Vec3>& positions) {
    // Raises one event per position, so each coin gets its own pop time and a failing handler does
    // not stop the remaining coins.
    for (const engine::Vec3& p : positions) {
        UIFlyVFXArgs args;
        args.name = DynamicTargetNames::BATTLE_COIN;
        args.spawmPoint = {p.x, p.y};
        args.isWorld = true;
        Raise(VFXEvents::EVENT_ON_VFX_BATTLE_COIN, args);
    }
}

void VFXControl::OnPlaySelectVFX(engine::Vec3 pos, engine::Vec3 targetPoint, float size,
                                 std::function<void()> callbackDone) {
    GameAssetsManager::TemplatePtr effect = Template(kSelectEffect);
    if (!effect) return;
    engine::GameObject& go = engine::Instantiate(*effect, &transform(), pos);
    // Multiplies the template's own scale instead of replacing it: a template at 0.5 with size 2
    // ends at 1.
    go.transform().SetLocalScale(go.transform().localScale() * size);
    engine::Ref<engine::GameObject> ref = &go;
    engine::Tween::Move(go.transform(), targetPoint, 0.2f)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([ref, cb = std::move(callbackDone)] {
            // The callback runs on arrival, 0.2 s in, and the effect stays at the target for
            // another 0.5 s. The handle is read only after the callback, which may itself have
            // destroyed the object.
            if (cb) cb();
            if (engine::GameObject* g = ref.get()) engine::Object::Destroy(g, 0.5f);
        });
}
