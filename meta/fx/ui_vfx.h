// The UI effect layer: hears the screen effects' requests and plays them over every page, from pools of at
// most 200 objects each that the flights return to.
//   Icon flight      up to 15 icons, 0.05 s apart (real time), an opening move, then a curve to the counter;
//                    the callback runs once, when the first icon arrives (never for num <= 0)
//   Reward burst     per reward up to 15 icons scatter around a random point, wait 1 s and gather at the
//                    reward's counter; the close callback comes 1 s (game time) after the last reward
//   Battle coin      one coin pops at the screen point of a world position and flies to the battle coins
//   Quick flight     one effect moves between two screen points in 0.2 s, then its callback runs
//   One-shot effect  an effect from its pool at a screen point for its lifetime (game time)
// Positions are logical screen pixels. The random draws of the effects come from the layer's own
// generator, so showing effects never changes the battle's sequence of draws.
//   meta::AttachUIVFX(*uiMain.Layer(UIMain::kLayerEffect));
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/task/task.h"
#include "meta/fx/vfx_events.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

class UIVFX : public engine::Component {
public:
    static constexpr const char* kIconTemplate = "ui_vfx_fly_icon";
    static constexpr const char* kCoinTemplate = "ui_vfx_battle_coin";
    static constexpr const char* kIconPool = "UIVFXIcon";
    static constexpr const char* kCoinPool = "UIVFXBattleCoin";
    static constexpr const char* kEffectPoolPrefix = "UIVFX_";
    static constexpr int kPoolMax = 200;
    static constexpr int kMaxIcons = 15;
    static constexpr const char* kCollectSound = "collect";
    static constexpr float kScreenHeight = 1920;

    /// The templates of a flying icon (an image) and of a flying battle coin.
    const engine::Template* flyIcon = nullptr;
    const engine::Template* battleCoin = nullptr;

    /// Icons of `name` fly from `spawn` (a world position when `isWorldSpace`) to the screen point `target`.
    void Fly(const std::string& name, engine::Vec2 spawn, engine::Vec3 target, float size = 1.0f, int num = 1,
             UIVFXAnimID animID = UIVFXAnimID::Fly2, bool isWorldSpace = false, std::function<void()> callback = {});
    /// The same to the counter that `target` names (DynamicControl).
    void FlyToPointVFX(const std::string& name, std::string_view target, engine::Vec2 spawn, float size = 1.0f,
                       int num = 1, UIVFXAnimID animID = UIVFXAnimID::Fly2, bool isWorldSpace = false,
                       std::function<void()> callback = {});
    /// The same to a screen point, unchanged.
    void FlyToPointVFX(const std::string& name, engine::Vec3 targetPoint, engine::Vec2 spawn, float size = 1.0f,
                       int num = 1, UIVFXAnimID animID = UIVFXAnimID::Fly2, bool isWorldSpace = false,
                       std::function<void()> callback = {});

    // ---- the requests
    void OnFlyer(RewardVFXArgs* args);
    void OnPlay(VFXPlayArgs* args);
    void OnFly(UIFlyVFXArgs* args);
    void OnRoundFly(UIFlyVFXArgs* args);
    void OnBattleCoin(UIFlyVFXArgs* args);

    /// Where a Fly3 opening lands from `p`: x (pushed back inside 260..980) and y, and the jump's power.
    struct Landing {
        float x, y, power;
    };
    Landing Fly3Landing(engine::Vec3 p);
    /// The screen position of a counter, at z 0.
    static engine::Vec3 CounterPosition(std::string_view name);
    /// Icons a flight or a reward shows for `num`.
    static int IconCount(int num) { return num < kMaxIcons ? num : kMaxIcons; }
    /// The drawn gold coin the battle coins fly as (also the battle coin counter's icon).
    static engine::SpritePtr CoinSprite();
    /// Reseeds the layer's generator (tests).
    void Seed(uint64_t seed) { rng_.Seed(seed); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct Flight;
    void StartIcon(const std::shared_ptr<Flight>& flight, int index);
    void OpeningMove(engine::Transform& icon, UIVFXAnimID animID);
    engine::Task<> Burst(std::vector<RewardArgs> rewards, std::function<void()> close);
    void BurstIcon(const std::string& reward, engine::Vec2 center, engine::Vec3 target, int index);
    engine::GameObject* TakeIcon();
    engine::GameObject* Take(const std::string& pool, const engine::Template* templ);
    void Give(const std::string& pool, engine::GameObject* go);
    void ShowIcon(engine::GameObject& icon, const std::string& name);
    void Collected(const std::string& name);
    /// The layer's draws: an integer in [min, max), a float in [min, max], a coin flip, a point in the unit disk.
    int RangeInt(int min, int maxExclusive);
    float RangeFloat(float min, float max);
    float Value();
    float Sign() { return Value() > 0.5f ? 1.0f : -1.0f; }
    engine::Vec2 InsideUnitCircle();
    engine::Pcg32 rng_{0x5eedf1a5ULL};
    bool listening_ = false;
};

/// The layer's two templates and their sprites (registered by the UI's templates).
void BuildUIVFXFlyIcon(engine::GameObject& root);
void BuildUIVFXBattleCoin(engine::GameObject& root);

namespace meta {
/// Adds the effect layer to `layer`.
UIVFX& AttachUIVFX(engine::Transform& layer);
}  // namespace meta
