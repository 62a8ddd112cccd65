/*
 * Turns requests heard as events into objects that tweens move across the screen. The effects
 * share one route: a handler reads the request, Take fetches a pooled object under this layer,
 * tweens carry it, and a completion or a timer calls Give; only the quick flight creates and
 * destroys its own object. Callbacks that fire later hold Ref handles and test them, because the
 * layer or the object may be gone by then. The random draws come from rng_, so their number and
 * order decide what a given seed shows.
 */
#include "meta/fx/ui_vfx.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/assets/game_assets_manager.h"
#include "core/data/item_data.h"
#include "core/events/event_manager.h"
#include "core/pools/pool_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprites.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "meta/audio/audio_control.h"
#include "meta/time/coroutine_timer.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/dynamic_control.h"

namespace {

constexpr const char* kCoinSprite = "ui_vfx_coin";
constexpr const char* kIconPrefix = "icon_";

bool IsCoin(std::string_view name) { return name == ItemNames::COIN || name == DynamicTargetNames::BATTLE_COIN; }

// The z is flattened to 0 because flights are laid out in screen pixels. Without a main camera the
// world numbers pass through unchanged, so the effect still runs.
engine::Vec3 ToScreen(engine::Vec2 world) {
    if (engine::Camera* cam = engine::Camera::main()) {
        engine::Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y, 0};
    }
    engine::Log::Warning("no main camera: a world position is taken as a screen point");
    return {world.x, world.y, 0};
}

}  // namespace

/// One icon flight: what every icon of it shares.
struct UIVFX::Flight {
    std::string name;
    // Already a screen point, whatever space the request used.
    engine::Vec3 spawn{};
    engine::Vec3 target{};
    float size = 1;
    UIVFXAnimID animID = UIVFXAnimID::Fly2;
    std::function<void()> callback;
};

// ---------------------------------------------------------------- set-up

/// A gold coin with a darker rim and a highlight, drawn once.
engine::SpritePtr UIVFX::CoinSprite() {
    // The sprite registry serves as the cache: a hit skips the drawing, and Register below makes
    // the next call a hit.
    if (engine::SpritePtr s = engine::Sprites::Find(kCoinSprite)) return s;
    constexpr int kSize = 64;
    std::vector<uint32_t> px(static_cast<size_t>(kSize) * kSize);
    const float r = kSize / 2.0f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = x + 0.5f - r, dy = y + 0.5f - r, d = std::sqrt(dx * dx + dy * dy);
            // Coverage falls from 1 to 0 over the last pixel of the radius, which smooths the
            // edge: at d = 31.5 it is 0.5, and from 32 on it is 0.
            float a = std::clamp(r - d, 0.0f, 1.0f);
            float shade = d > r - 6 ? 0.72f : 1.0f;             // the rim
            if (std::hypot(dx + 9, dy + 9) < 7) shade = 1.25f;  // the highlight
            // The clamp matters for the highlight: 250 * 1.25 is 312.5, which would spill into the
            // alpha byte once shifted, so it stops at 255. On the rim the same channel is 250 *
            // 0.72 = 180.
            auto channel = [&](float v) { return static_cast<uint32_t>(std::clamp(v * shade, 0.0f, 255.0f)); };
            px[y * kSize + x] =
                (static_cast<uint32_t>(a * 255) << 24) | (channel(250) << 16) | (channel(196) << 8) | channel(52);
        }
    auto sprite = engine::Sprite::Create(engine::Texture::FromPixels(kSize, kSize, px, kCoinSprite), kCoinSprite);
    engine::Sprites::Register(kCoinSprite, sprite);
    return sprite;
}

void UIVFX::Start() {
    // Templates that are already set, as AttachUIVFX does, are kept; the lookup fills only those
    // still null.
    if (!flyIcon) flyIcon = engine::Templates::Find(kIconTemplate);
    if (!battleCoin) battleCoin = engine::Templates::Find(kCoinTemplate);
    EventManager::StartListening<RewardVFXArgs>(VFXEvents::EVENT_ON_VFX_UI_FLYER, this, &UIVFX::OnFlyer);
    EventManager::StartListening<VFXPlayArgs>(VFXEvents::EVENT_ON_VFX_UI_PLAY, this, &UIVFX::OnPlay);
    EventManager::StartListening<UIFlyVFXArgs>(VFXEvents::EVENT_ON_VFX_UI_FLY, this, &UIVFX::OnFly);
    EventManager::StartListening<UIFlyVFXArgs>(VFXEvents::EVENT_ON_VFX_UI_ROUND_FLY, this, &UIVFX::OnRoundFly);
    EventManager::StartListening<UIFlyVFXArgs>(VFXEvents::EVENT_ON_VFX_BATTLE_COIN, this, &UIVFX::OnBattleCoin);
    // OnDestroy reads this, so a layer destroyed before Start has run does not try to remove
    // listeners it never added.
    listening_ = true;
}

void UIVFX::OnDestroy() {
    if (!listening_) return;
    // Each removal repeats the event, argument type and method of its registration in Start. A
    // listener added there needs its counterpart here, or the event could still call into a
    // destroyed layer.
    EventManager::StopListening<RewardVFXArgs>(VFXEvents::EVENT_ON_VFX_UI_FLYER, this, &UIVFX::OnFlyer);
    EventManager::StopListening<VFXPlayArgs>(VFXEvents::EVENT_ON_VFX_UI_PLAY, this, &UIVFX::OnPlay);
    EventManager::StopListening<UIFlyVFXArgs>(VFXEvents::EVENT_ON_VFX_UI_FLY, this, &UIVFX::OnFly);
    EventManager::StopListening<UIFlyVFXArgs>(VFXEvents::EVENT_ON_VFX_UI_ROUND_FLY, this, &UIVFX::OnRoundFly);
    EventManager::StopListening<UIFlyVFXArgs>(VFXEvents::EVENT_ON_VFX_BATTLE_COIN, this, &UIVFX::OnBattleCoin);
}

// ---------------------------------------------------------------- draws

int UIVFX::RangeInt(int min, int maxExclusive) {
    // An empty or reversed range gives min without using a draw, and the check keeps the
    // subtraction below from wrapping into a huge unsigned bound. RangeInt(80, 150) gives 80 to
    // 149.
    if (maxExclusive <= min) return min;
    return min + static_cast<int>(rng_.Bounded(static_cast<uint32_t>(maxExclusive - min)));
}

float UIVFX::RangeFloat(float min, float max) { return min + (max - min) * rng_.NextFloatInclusive(); }

float UIVFX::Value() { return rng_.NextFloatInclusive(); }

engine::Vec2 UIVFX::InsideUnitCircle() {
    // Points are drawn in the square from -1 to 1 and redrawn while they lie outside the circle,
    // which keeps them evenly spread. (0.9, 0.9) gives 1.62 and is rejected, so the number of
    // draws varies.
    for (;;) {
        engine::Vec2 p{rng_.NextFloat01() * 2 - 1, rng_.NextFloat01() * 2 - 1};
        if (p.x * p.x + p.y * p.y <= 1) return p;
    }
}

// ---------------------------------------------------------------- pools

engine::GameObject* UIVFX::Take(const std::string& pool, const engine::Template* templ) {
    PoolManager* pools = PoolManager::Instance();
    if (!pools) {
        engine::Log::Error("no pool manager: the screen effect '{}' is not shown", pool);
        return nullptr;
    }
    return pools->GetObject(pool, templ, &transform(), /*isUISpace=*/true, kPoolMax, Pool::PoolRelease::Nomel, {});
}

engine::GameObject* UIVFX::TakeIcon() { return Take(kIconPool, flyIcon); }

void UIVFX::Give(const std::string& pool, engine::GameObject* go) {
    if (!go) return;
    // Tweens must end before the object goes back, since a leftover one would keep moving it after
    // the pool hands it to another effect.
    engine::Tween::KillAll(&go->transform());
    if (PoolManager* pools = PoolManager::Instance()) pools->Release(pool, go);
}

// A pooled icon may still carry the picture of its last flight, so each icon taken has to pass
// through here. Without the asset manager the sprite is loaded by name: "gem" becomes "icon_gem".
void UIVFX::ShowIcon(engine::GameObject& icon, const std::string& name) {
    auto* image = icon.GetComponent<engine::Image>();
    if (!image) return;
    if (GameAssetsManager* assets = GameAssetsManager::Instance())
        assets->AssignIcon(name, image);
    else
        image->SetSprite(engine::Sprites::Load(kIconPrefix + name));
}

// Runs once per arriving icon, so a flight of 15 coins asks for the sound 15 times, while other
// items land silently.
void UIVFX::Collected(const std::string& name) {
    if (!IsCoin(name)) return;
    if (AudioControl* audio = AudioControl::Instance()) audio->PlaySFX(kCollectSound);
}

engine::Vec3 UIVFX::CounterPosition(std::string_view name) {
    DynamicControl* targets = DynamicControl::Instance();
    // Without a DynamicControl the target is the origin, so flights still finish and their
    // callbacks still run.
    engine::Vec2 p = targets ? targets->GetDynamicTargetPosition(name) : engine::Vec2{};
    return {p.x, p.y, 0};
}

// ---------------------------------------------------------------- icon flights

void UIVFX::OnFly(UIFlyVFXArgs* args) {
    if (!args) return;
    // A named counter wins; targetPoint is read only when no name is given.
    if (args->target.empty())
        Fly(args->name, args->spawmPoint, args->targetPoint, args->size, args->num, args->animID, args->isWorld,
            args->callback);
    else
        FlyToPointVFX(args->name, std::string_view(args->target), args->spawmPoint, args->size, args->num, args->animID,
                      args->isWorld, args->callback);
}

void UIVFX::FlyToPointVFX(const std::string& name, std::string_view target, engine::Vec2 spawn, float size, int num,
                          UIVFXAnimID animID, bool isWorldSpace, std::function<void()> callback) {
    Fly(name, spawn, CounterPosition(target), size, num, animID, isWorldSpace, std::move(callback));
}

void UIVFX::FlyToPointVFX(const std::string& name, engine::Vec3 targetPoint, engine::Vec2 spawn, float size, int num,
                          UIVFXAnimID animID, bool isWorldSpace, std::function<void()> callback) {
    Fly(name, spawn, targetPoint, size, num, animID, isWorldSpace, std::move(callback));
}

void UIVFX::Fly(const std::string& name, engine::Vec2 spawn, engine::Vec3 target, float size, int num,
                UIVFXAnimID animID, bool isWorldSpace, std::function<void()> callback) {
    if (num <= 0) return;
    auto flight = std::make_shared<Flight>();
    flight->name = name;
    // Converted once, before the staggered starts, so later icons leave from the same screen point
    // even if the camera has moved since.
    flight->spawn = isWorldSpace ? ToScreen(spawn) : engine::Vec3{spawn.x, spawn.y, 0};
    flight->target = target;
    flight->size = size;
    flight->animID = animID;
    flight->callback = std::move(callback);
    int k = IconCount(num);
    StartIcon(flight, 0);
    engine::Ref<UIVFX> self = this;
    // Icon 0 starts at once and the others on timers: for num = 40, k is 15 and the last one
    // starts at 0.05 * 14 = 0.7 s. The captures keep the shared flight alive until its last icon
    // is done with it.
    for (int i = 1; i < k; ++i)
        CoroutineTimer::StartRealtime(*this, 0.05f * static_cast<float>(i), [self, flight, i] {
            if (UIVFX* layer = self.get()) layer->StartIcon(flight, i);
        });
}

void UIVFX::StartIcon(const std::shared_ptr<Flight>& flight, int index) {
    engine::GameObject* icon = TakeIcon();
    if (!icon) {
        // Nothing flies, but whoever waits for the arrival is not left waiting.
        if (index == 0 && flight->callback) flight->callback();
        return;
    }
    ShowIcon(*icon, flight->name);
    engine::Transform& t = icon->transform();
    t.SetPosition(flight->spawn);
    t.SetLocalScale({1, 1, 1});
    // The longest opening move takes 0.7 s, less than the 0.8 s delay of the curve below, so the
    // two do not drive the position at the same time. Lengthening an opening means raising that
    // delay too.
    OpeningMove(t, flight->animID);
    engine::Vec3 s = flight->spawn, target = flight->target;
    float r = static_cast<float>(RangeInt(80, 150));
    // The bend takes 0.35 of the sum rather than the midpoint's 0.5, then shifts x by r to either
    // side. From x 200 to 800 with r = 100, that is 350 + 100 = 450 or 350 - 100 = 250.
    engine::Vec3 c{(s.x + target.x) * 0.35f + Sign() * r, (s.y + target.y) * 0.35f, (s.z + target.z) * 0.35f};
    engine::Ref<UIVFX> self = this;
    engine::Ref<engine::GameObject> ref = icon;
    // Runs once per icon, but only icon 0 reports the arrival, and that does not depend on the
    // icon or the layer still existing. Sound and return to the pool do need the layer.
    auto arrive = [self, ref, flight, index] {
        engine::GameObject* go = ref.get();
        UIVFX* layer = self.get();
        if (go) engine::Tween::KillAll(&go->transform());
        if (index == 0 && flight->callback) flight->callback();
        if (layer) {
            layer->Collected(flight->name);
            layer->Give(kIconPool, go);
        }
    };
    // Without an opening there is nothing to wait for: the icon leaves at scale 1 and arrives
    // after 0.8 s, where the other animations take 0.8 + 0.8 = 1.6 s.
    if (flight->animID == UIVFXAnimID::None) {
        engine::Tween::Path(t, {c, target}, 0.8f, 10).SetEase(engine::Ease::InSine).OnComplete(arrive);
        return;
    }
    t.SetLocalScale({0, 0, 0});
    engine::Tween::Scale(t, flight->size, 0.35f).SetEase(engine::Ease::OutBack);
    engine::Tween::Path(t, {s, c, target}, 0.8f, 10).SetDelay(0.8f).SetEase(engine::Ease::InSine).OnComplete(arrive);
    // Shrinks the icon in step with the curve. The shared delay also keeps this clear of the
    // pop-in, which ends at 0.35 s and drives the same scale.
    engine::Tween::Scale(t, 0.5f, 0.8f).SetDelay(0.8f).SetEase(engine::Ease::InSine);
}

// Only x depends on p; the height is drawn afresh as 1700 to 1799 with the lower jump, or 1250 to
// 1349 with the higher one.
UIVFX::Landing UIVFX::Fly3Landing(engine::Vec3 p) {
    float a = static_cast<float>(RangeInt(50, 150));
    float x = p.x + Sign() * a;
    // Past a limit, x becomes that limit plus a small scatter, so such icons do not line up on one
    // column: 950 + 100 = 1050 turns into 955 to 1004. This uses one more draw than an x within
    // the limits.
    if (x > 980)
        x = 980 + static_cast<float>(RangeInt(-25, 25));
    else if (x < 260)
        x = 260 + static_cast<float>(RangeInt(-25, 25));
    float v = Value();
    float d = static_cast<float>(RangeInt(-50, 50));
    return v <= 0.5f ? Landing{x, 1750 + d, 100} : Landing{x, 1300 + d, 150};
}

void UIVFX::OpeningMove(engine::Transform& icon, UIVFXAnimID animID) {
    engine::Vec3 p = icon.position();
    switch (animID) {
        case UIVFXAnimID::None:
            return;
        case UIVFXAnimID::Fly: {
            // Separate statements fix the order of the three draws, so the same seed repeats the
            // same move.
            float a = static_cast<float>(RangeInt(50, 250));
            float sign = Sign();
            float b = static_cast<float>(RangeInt(50, 200));
            engine::Tween::Move(icon, {p.x + sign * a, p.y + b, p.z}, 0.3f).SetEase(engine::Ease::OutSine);
            return;
        }
        case UIVFXAnimID::Fly2: {
            float a = static_cast<float>(RangeInt(50, 250));
            float ex = p.x + Sign() * a;
            // Places a high hop and a low one. With p.x = 100 and ex = 300, mx is 200 and qx is
            // 250: the points rise 100 at x 200, come down at 250, rise 50 there and end at 300.
            float mx = (ex + p.x) / 2, qx = (ex + mx) / 2;
            engine::Tween::Path(
                icon, {{p.x, p.y, 0}, {mx, p.y + 100, 0}, {qx, p.y, 0}, {qx, p.y + 50, 0}, {ex, p.y, 0}}, 0.6f, 10)
                .SetEase(engine::Ease::Linear);
            return;
        }
        case UIVFXAnimID::Fly3: {
            Landing land = Fly3Landing(p);
            engine::Vec3 end{land.x, land.y, 0};
            // Two hops: the ease moves along the straight line, each hop rises by the power and comes down.
            engine::Ref<engine::Transform> ref = &icon;
            engine::Tween::To([] { return 0.0f; },
                              [ref, p, end, power = land.power](float k) {
                                  engine::Transform* t = ref.get();
                                  if (!t) return;
                                  // hop runs from 0 to 1 twice while k does so once. At k = 0.25
                                  // hop is 0.5 and the rise is the full power; at k = 0.5 it is
                                  // back to 0, and the second hop peaks at k = 0.75.
                                  float hop = k * 2 - std::floor(k * 2);
                                  if (k >= 1) hop = 0;
                                  engine::Vec3 at = p + (end - p) * k;
                                  at.y += power * 4 * hop * (1 - hop);
                                  t->SetPosition(at);
                              },
                              1.0f, 0.7f)
                .SetEase(engine::Ease::InOutQuad)
                .SetTarget(&icon);
            return;
        }
    }
}

// ---------------------------------------------------------------- reward burst

void UIVFX::OnFlyer(RewardVFXArgs* args) {
    if (!args) return;
    // Burst goes on using this layer after its waits, so it is started under a scope that names
    // the layer as owner.
    engine::TaskOwnerScope scope(this);
    Burst(args->listReward, args->callbackClose).Forget();
}

void UIVFX::BurstIcon(const std::string& reward, engine::Vec2 center, engine::Vec3 target, int index) {
    engine::GameObject* icon = TakeIcon();
    if (!icon) return;
    ShowIcon(*icon, reward);
    engine::Transform& t = icon->transform();
    t.SetLocalScale({0, 0, 0});
    // The center and the scatter are local to the layer, while the counter is a screen position.
    // That is why the first move is a LocalMove and the second leg starts from position().
    t.SetLocalPosition({center.x, center.y, 0});
    engine::Vec2 scatter = center + InsideUnitCircle() * 350;
    float delay = 0.02f * static_cast<float>(index);
    engine::Ref<UIVFX> self = this;
    engine::Ref<engine::GameObject> ref = icon;
    engine::Tween::Scale(t, 1.0f, 0.2f).SetDelay(delay).SetEase(engine::Ease::OutSine);
    engine::Tween::LocalMove(t, {scatter.x, scatter.y, 0}, 0.3f)
        .SetDelay(delay)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self, ref, reward, target] {
            engine::GameObject* go = ref.get();
            if (!go) return;
            engine::Vec3 p = go->transform().position();
            // Bends toward mid-height, which is 960: an icon at y 400 goes by way of 550, one at
            // 1200 by way of 1050.
            engine::Vec3 bend{p.x - 50, p.y < kScreenHeight / 2 ? p.y + 150 : p.y - 150, 0};
            engine::Tween::Path(go->transform(), {bend, target}, 1.0f, 2)
                .SetDelay(1.0f)
                .SetEase(engine::Ease::InOutSine)
                .OnComplete([self, ref, reward] {
                    if (UIVFX* layer = self.get()) {
                        layer->Collected(reward);
                        layer->Give(kIconPool, ref.get());
                    }
                });
        });
}

// The parameters are taken by value because the coroutine outlives the request: they live in its
// frame across the waits.
engine::Task<> UIVFX::Burst(std::vector<RewardArgs> rewards, std::function<void()> close) {
    for (const RewardArgs& reward : rewards) {
        if (reward.num < 1) continue;
        int k = std::max(1, IconCount(reward.num));
        engine::Vec3 target = CounterPosition(reward.reward);
        engine::Vec2 center{static_cast<float>(RangeInt(-250, 250)), static_cast<float>(RangeInt(-250, 250))};
        for (int j = 0; j < k; ++j) BurstIcon(reward.reward, center, target, j);
        co_await engine::Delay(0.1f);
    }
    // With the 0.1 s above, close runs 1.1 s after the last reward appeared, while its icons need
    // at least 0.3 + 1 + 1 s. It therefore does not mean that the icons have reached the counter.
    // An empty list still waits this second.
    co_await engine::Delay(1.0f);
    if (close) close();
}

// ---------------------------------------------------------------- battle coins, quick flights, one-shots

void UIVFX::OnBattleCoin(UIFlyVFXArgs* args) {
    if (!args) return;
    engine::GameObject* coin = Take(kCoinPool, battleCoin);
    if (!coin) return;
    engine::Transform& t = coin->transform();
    engine::Tween::KillAll(&t);
    // The start is taken as a world position whatever isWorld says, and the destination is fixed,
    // so only spawmPoint matters in this request.
    t.SetPosition(ToScreen(args->spawmPoint));
    t.SetLocalScale({0.45f, 0.45f, 0.45f});
    // The random pop time spreads out coins requested in the same frame. The flight waits for
    // exactly d, so a coin lands 0.7 to 0.9 s after it appears.
    float d = RangeFloat(0.3f, 0.5f);
    engine::Tween::Scale(t, 1.0f, d).SetEase(engine::Ease::OutBack);
    engine::Ref<UIVFX> self = this;
    engine::Ref<engine::GameObject> ref = coin;
    engine::Tween::Move(t, CounterPosition(DynamicTargetNames::BATTLE_COIN), 0.4f).SetDelay(d).OnComplete([self, ref] {
        if (UIVFX* layer = self.get()) layer->Give(kCoinPool, ref.get());
    });
}

void UIVFX::OnRoundFly(UIFlyVFXArgs* args) {
    if (!args) return;
    GameAssetsManager* assets = GameAssetsManager::Instance();
    GameAssetsManager::TemplatePtr effect = assets ? assets->GetVFXPrefab(args->name) : nullptr;
    if (!effect) {
        engine::Log::Error("the quick flight '{}' has no effect template", args->name);
        // The callback runs on this path too, so a caller waiting for the flight is not held up by
        // a missing effect.
        if (args->callback) args->callback();
        return;
    }
    engine::GameObject& go = engine::Instantiate(*effect, &transform(), {args->spawmPoint.x, args->spawmPoint.y, 0});
    engine::Ref<engine::GameObject> ref = &go;
    // The callback is copied into the lambda because args belongs to the sender and may be gone
    // when the move ends.
    engine::Tween::Move(go.transform(), args->targetPoint, 0.2f).OnComplete([ref, cb = args->callback] {
        if (engine::GameObject* g = ref.get()) engine::Object::Destroy(g);
        if (cb) cb();
    });
}

void UIVFX::OnPlay(VFXPlayArgs* args) {
    if (!args) return;
    GameAssetsManager* assets = GameAssetsManager::Instance();
    GameAssetsManager::TemplatePtr effect = assets ? assets->GetVFXPrefab(args->target) : nullptr;
    if (!effect) return;  // logged by the lookup
    // Each effect has a pool of its own, so a returned object is reused only for the same effect:
    // "spark" uses "UIVFX_spark".
    std::string pool = kEffectPoolPrefix + args->target;
    engine::GameObject* go = Take(pool, effect.get());
    if (!go) return;
    go->transform().SetPosition({args->posX, args->posY, 0});
    engine::Ref<UIVFX> self = this;
    engine::Ref<engine::GameObject> ref = go;
    CoroutineTimer::Start(*this, args->life, [self, ref, pool] {
        if (UIVFX* layer = self.get()) layer->Give(pool, ref.get());
    });
}

// ---------------------------------------------------------------- templates

void BuildUIVFXFlyIcon(engine::GameObject& root) {
    if (auto* rt = root.rectTransform()) rt->sizeDelta = {110, 110};
    auto& image = root.AddComponent<engine::Image>();
    // The effects lie over every page, so they must not catch touches meant for the controls
    // below.
    image.SetRaycastTarget(false);
    // ShowIcon swaps in sprites of differing shapes while the rectangle stays square.
    image.SetPreserveAspect(true);
}

void BuildUIVFXBattleCoin(engine::GameObject& root) {
    if (auto* rt = root.rectTransform()) rt->sizeDelta = {60, 60};
    auto& image = root.AddComponent<engine::Image>();
    image.SetRaycastTarget(false);
    // The picture is part of the template, which is why OnBattleCoin never calls ShowIcon.
    image.SetSprite(UIVFX::CoinSprite());
}

namespace meta {
UIVFX& AttachUIVFX(engine::Transform& layer) {
    auto& vfx = layer.gameObject().AddComponent<UIVFX>();
    // Either lookup may give null if the template is not registered yet; Start then tries again.
    vfx.flyIcon = engine::Templates::Find(UIVFX::kIconTemplate);
    vfx.battleCoin = engine::Templates::Find(UIVFX::kCoinTemplate);
    return vfx;
}
}  // namespace meta
