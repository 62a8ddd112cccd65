#include "battle_ui/hud/hud.h"

#include <algorithm>
#include <cmath>

#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/placeholder_sprite.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/render/texture.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace {
constexpr const char* kRootName = "BattleHUD";
constexpr float kBarWidth = 0.6f, kBarHeight = 0.08f;
constexpr int kBarOrder = 200;
constexpr float kEmojiSeconds = 1.2f;

engine::SpritePtr BarSprite() {
    // A white pixel block with its pivot on the left edge, so a fill scales from the left.
    static engine::SpritePtr sprite;
    static const bool hooked = [] {
        engine::FrameLoop::AddResetHook([] { sprite.reset(); });
        return true;
    }();
    (void)hooked;
    if (!sprite)
        sprite = engine::Sprite::Create(engine::Texture::Create(8, 8, engine::Color::white(), "hud_bar"), "hud_bar",
                                        {}, {0, 0.5f}, 8);
    return sprite;
}

engine::Transform& Root() {
    static engine::Ref<engine::Transform> root;  // a weak handle: the next scene makes its own
    if (engine::Transform* t = root.get()) return *t;
    engine::Transform& made = engine::GameObject::Create(kRootName).transform();
    root = &made;
    return made;
}

engine::SpriteRenderer& AddBar(engine::GameObject& parent, const char* name, engine::Color color, int order,
                               engine::Vec3 scale) {
    auto& go = engine::GameObject::Create(name, &parent.transform());
    go.transform().SetLocalPosition({-kBarWidth / 2, 0, 0});
    go.transform().SetLocalScale(scale);
    auto& sr = go.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(BarSprite());
    sr.SetColor(color);
    sr.SetSortingOrder(order);
    return sr;
}

/// Removes itself after a while (the emoji bubble).
class Fade : public engine::Component {
public:
    float left = kEmojiSeconds;
    engine::Ref<Unit> unit;

protected:
    void LateUpdate() override {
        left -= engine::Time::deltaTime();
        Unit* u = unit.get();
        if (left <= 0 || !u) {
            engine::Object::Destroy(gameObject());
            return;
        }
        transform().SetPosition(HUD::AnchorOf(*u) + engine::Vec3{0, 0.3f, 0});
    }
};
}  // namespace

engine::Vec3 HUD::AnchorOf(const Unit& unit) {
    float size = std::max(unit.GetSize(), 0.2f);
    return unit.transform().position() + engine::Vec3{0, size * kAnchorHeight, 0};
}

void HudHp::Bind(Unit& unit) {
    unit_ = &unit;
    shown_ = -1;  // the first update draws the fill
    LateUpdate();
}

void HudHp::OnDie() {
    unit_.reset();
    engine::Object::Destroy(gameObject());
}

void HudHp::LateUpdate() {
    Unit* u = unit_.get();
    if (!u) {
        engine::Object::Destroy(gameObject());
        return;
    }
    float share = u->maxHp > 0 ? std::clamp(u->hp / u->maxHp, 0.0f, 1.0f) : 0;
    bool refill = share != shown_;
    if (share < shown_) shake_ = 0.2f;
    shown_ = share;
    engine::Vec3 p = HUD::AnchorOf(*u);
    if (shake_ > 0) {
        shake_ -= engine::Time::deltaTime();
        p.x += 0.02f * std::sin(engine::Time::time() * 90);
    }
    // Standing units' bars stay where they are: a move touches the bar's parts too.
    if (!(p == placed_)) {
        transform().SetPosition(p);
        placed_ = p;
    }
    if (fill_ && refill) fill_->transform().SetLocalScale({kBarWidth * shown_, kBarHeight, 1});
}

HudHp* HUD::OnHudHp(Unit* unit) {
    if (!unit || !unit->IsLiving()) return nullptr;
    auto& go = engine::GameObject::Create("HudHp", &Root());
    AddBar(go, "Back", {0.1f, 0.1f, 0.1f, 0.85f}, kBarOrder, {kBarWidth, kBarHeight, 1});
    engine::Color fill = unit->isEnemy ? engine::Color{0.9f, 0.2f, 0.2f, 1} : engine::Color{0.3f, 0.85f, 0.3f, 1};
    auto& bar = go.AddComponent<HudHp>();
    bar.fill_ = &AddBar(go, "Fill", fill, kBarOrder + 1, {kBarWidth, kBarHeight, 1});
    bar.Bind(*unit);
    return &bar;
}

void HUD::OnHudEmoji(Unit* unit, const std::string& emojiName) {
    if (!unit || !unit->IsLiving()) return;
    auto& go = engine::GameObject::Create("HudEmoji", &Root());
    go.transform().SetLocalScale({0.3f, 0.3f, 1});
    auto& sr = go.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(engine::Sprites::Load(emojiName));
    sr.SetSortingOrder(kBarOrder + 2);
    go.AddComponent<Fade>().unit = unit;
    go.transform().SetPosition(AnchorOf(*unit) + engine::Vec3{0, 0.3f, 0});
}
