/*
 * Builds and drives three kinds of world-space widget: pooled damage numbers, reusable health bars
 * and short-lived emoji bubbles. A unit's call passes through UnitHudEntries to a static HUD
 * method, which finds or makes the HUD object, gets a widget under it and hands over to the
 * widget's Init. From there the widget runs itself: one tween plays a number and returns it to its
 * pool, while bars and bubbles follow a cached anchor in LateUpdate. Bars circulate through
 * idleBars_, so Reset and Init together must clear what the previous unit left.
 */
#include "battle_ui/hud/hud.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/units/unit.h"
#include "battle/units/unit_hud.h"
#include "core/pools/pool_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/render/texture.h"
#include "engine/time/reset_on_engine_reset.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/common_utility.h"

namespace {
constexpr const char* kRootName = "BattleHUD";
// Bars in pixels of the widget (a hundredth of a world unit).
constexpr float kBarWidth = 60, kBarHeight = 8;
constexpr int kBarOrder = 200;
// Above the bar parts (200 to 202) and the emoji (205), so numbers stay readable over both.
constexpr int kTextOrder = 320;
constexpr float kEmojiRise = 0.3f;  // world units: the bubble sits just above the bar

// The block is 8 pixels at 8 pixels per unit, so one unit across: a bar's local scale is therefore
// its size in pixels.
engine::SpritePtr BarSprite() {
    // A white pixel block with its pivot on the left edge, so a fill scales from the left.
    static engine::ResetOnEngineReset<engine::SpritePtr> sprite;
    return sprite.Get([] {
        return engine::Sprite::Create(engine::Texture::Create(8, 8, engine::Color::white(), "hud_bar"), "hud_bar", {},
                                      {0, 0.5f}, 8);
    });
}

engine::SpriteRenderer& AddBar(engine::Transform& parent, const char* name, engine::Color color, int order) {
    auto& go = engine::GameObject::Create(name, &parent);
    // The pivot is the left edge, so starting at -30 centres the 60-pixel bar on its parent.
    go.transform().SetLocalPosition({-kBarWidth / 2, 0, 0});
    go.transform().SetLocalScale({kBarWidth, kBarHeight, 1});
    auto& sr = go.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(BarSprite());
    sr.SetColor(color);
    sr.SetSortingOrder(order);
    return sr;
}

engine::SpritePtr MakeDisc() {
    constexpr int kSize = 96;
    std::vector<uint32_t> px(static_cast<size_t>(kSize) * kSize);
    float r = kSize / 2.0f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Distances are taken from pixel centres. Pixel (95, 48) lies about 47.5 from the
            // centre, so its alpha is about 0.5; a corner lies beyond the radius of 48 and clamps
            // to 0.
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            float a = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);  // a soft edge of one pixel
            // Alpha goes into the top byte. Transparent pixels stay white too, so filtering across
            // the edge mixes in no dark colour.
            px[y * kSize + x] = (static_cast<uint32_t>(a * 255) << 24) | 0x00FFFFFFu;
        }
    return engine::Sprite::Create(engine::Texture::FromPixels(kSize, kSize, px, "hud_disc"), "hud_disc", {},
                                  {0.5f, 0.5f}, kSize);
}

// The fill is not stored anywhere; it is read back from the bar's width, so 30 pixels of 60 give
// 0.5. A bar that no longer exists reads as 0.
float FillOf(const engine::Ref<engine::SpriteRenderer>& bar) {
    engine::SpriteRenderer* sr = bar.get();
    return sr ? sr->transform().localScale().x / kBarWidth : 0;
}

// Clamping keeps the fill inside the frame: 0.25 gives 15 pixels, hit points above the maximum
// give 60, and a negative share gives 0 rather than a mirrored bar.
void SetFill(engine::SpriteRenderer& bar, float fill) {
    bar.transform().SetLocalScale({kBarWidth * std::clamp(fill, 0.0f, 1.0f), kBarHeight, 1});
}

void SetFill(const engine::Ref<engine::SpriteRenderer>& bar, float fill) {
    if (engine::SpriteRenderer* sr = bar.get()) SetFill(*sr, fill);
}

// A unit without maximum hit points counts as empty, which avoids dividing by zero. The result is
// not clamped; that is left to whoever draws it.
float Share(const Unit& u) { return u.maxHp > 0 ? u.hp / u.maxHp : 0; }

/// The HUD's entry points as the units' HUD.
class UnitHudEntries : public UnitHud {
public:
    UnitHpBar* OnHudHp(Unit* unit) override { return HUD::OnHudHp(unit); }
    void OnHudTextDamage(engine::Vec3 pos, const DamageArgs& attackData, bool isEnemy) override {
        HUD::OnHudTextDamage(pos, attackData, isEnemy);
    }
    void OnHudEmoji(Unit* unit, const std::string& emojiName) override { HUD::OnHudEmoji(unit, emojiName); }
    // A number lasts 0.8 s: a crowded fight keeps about two in the air for each pawn. Each pawn may show a bar.
    void PrepareFight(int pawns) override {
        // For 40 pawns this asks for 80 numbers and 40 bars.
        HUD::PrepareDamageNumbers(2 * pawns);
        HUD::PrepareHpBars(pawns);
    }
};
}  // namespace

// ---- HUD ----

void HUD::Awake() {
    // A registered template wins over the built-in builder, so a registration has to happen before
    // the HUD wakes to have an effect.
    auto take = [](std::optional<engine::Template>& field, const char* address, engine::TemplateBuilder builder) {
        if (const engine::Template* t = engine::Templates::Find(address))
            field = *t;
        else
            field = engine::Template{address, std::move(builder), false};
    };
    // The entry points dereference these three optionals without a check, so each must have a
    // value once Awake is done.
    take(hudTextDamage, HudNames::TEMPLATE_TEXT_DAMAGE, BuildHudTextDamage);
    take(hudHp, HudNames::TEMPLATE_HP, BuildHudHp);
    take(hudEmoji, HudNames::TEMPLATE_EMOJI, BuildHudEmoji);
}

void HUD::Install() { UnitHud::Install(std::make_unique<UnitHudEntries>()); }

HUD& HUD::Ensure() {
    if (HUD* hud = Instance()) return *hud;
    return engine::GameObject::Create(kRootName).AddComponent<HUD>();
}

engine::SpritePtr HUD::DiscSprite() {
    static engine::ResetOnEngineReset<engine::SpritePtr> sprite;
    return sprite.Get(MakeDisc);
}

engine::Transform& HUD::AnchorOf(const Unit& unit) {
    engine::Transform* anchor = unit.transform().Find(HudNames::HUD_POINT);
    return anchor ? *anchor : unit.transform();
}

void HUD::OnHudTextDamage(engine::Vec3 pos, const DamageArgs& attackData, bool isEnemy) {
    // Tested before Ensure, so a hit without damage does not create a HUD either.
    if (attackData.damage <= 0) return;
    PoolManager* pools = PoolManager::Instance();
    if (!pools) {
        engine::Log::Warning("no pool service: a damage number is not shown");
        return;
    }
    HUD& hud = Ensure();
    engine::GameObject* go = pools->GetObject(HudNames::DAMAGE_POOL, &*hud.hudTextDamage, &hud.transform(),
                                              /*isUISpace=*/false, kDamagePoolSize, Pool::PoolRelease::Nomel, {});
    if (!go) return;
    // The pool keeps at least as many idle numbers as were ever in the air at once, so a big fight reuses its
    // numbers instead of destroying the ones beyond the usual idle limit and building them again a moment later.
    if (Pool* pool = pools->FindPool(HudNames::DAMAGE_POOL); pool && pool->HandedOut() > pool->PoolMaxSize())
        pool->SetPoolMaxSize(pool->HandedOut());
    // The position must be set before Init, which reads it as the start of the rise. Depth is
    // flattened to 0.
    go->transform().SetPosition({pos.x, pos.y, 0});
    if (auto* number = go->GetComponent<HudTextDamage>()) number->Init(attackData, isEnemy);
}

void HUD::PrepareDamageNumbers(int count) {
    PoolManager* pools = PoolManager::Instance();
    if (!pools || count <= 0) return;
    HUD& hud = Ensure();
    Pool* pool = pools->FindPool(HudNames::DAMAGE_POOL);
    // Numbers in the air count towards the target. With count 80, 10 shown and 30 idle, the loop
    // below takes 70: the 30 idle ones and 40 new ones.
    int shown = pool ? pool->HandedOut() : 0;
    int idle = pool && pool->store() ? static_cast<int>(pool->store()->pool().size()) : 0;
    if (shown + idle >= count) return;
    // Taken (the idle ones first, then new ones) and given straight back: the new ones wait idle.
    std::vector<engine::GameObject*> taken;
    // None of these gets Init, so no tween is started that would release it a second time.
    taken.reserve(static_cast<size_t>(count - shown));
    for (int i = shown; i < count; ++i)
        if (engine::GameObject* go = pools->GetObject(HudNames::DAMAGE_POOL, &*hud.hudTextDamage, &hud.transform(),
                                                      /*isUISpace=*/false, kDamagePoolSize,
                                                      Pool::PoolRelease::Nomel, {}))
            taken.push_back(go);
    // Looked up again because the pool may not have existed before the first GetObject above.
    pool = pools->FindPool(HudNames::DAMAGE_POOL);
    // The limit has to rise before the releases, or the pool would destroy the numbers beyond it.
    // With 600 wanted and 10 shown, a limit of 200 becomes 590; a limit that is already high
    // enough is kept.
    if (pool && pool->PoolMaxSize() < count - shown) pool->SetPoolMaxSize(count - shown);
    for (engine::GameObject* go : taken) pools->Release(HudNames::DAMAGE_POOL, go);
}

HudHp* HUD::OnHudHp(Unit* unit) {
    if (!unit || !unit->IsLiving()) return nullptr;
    HUD& hud = Ensure();
    // Idle entries are weak references: one whose bar has been destroyed reads as null, is
    // dropped, and the search goes on with the next.
    while (!hud.idleBars_.empty()) {
        engine::Ref<HudHp> idle = std::move(hud.idleBars_.back());
        hud.idleBars_.pop_back();
        if (HudHp* bar = idle.get()) {
            bar->gameObject().SetActive(true);
            bar->Init(*unit);
            return bar;
        }
    }
    engine::GameObject& go = engine::Instantiate(*hud.hudHp, &hud.transform(), AnchorOf(*unit).position());
    auto* bar = go.GetComponent<HudHp>();
    // A registered template need not carry the component, so the fresh object is destroyed here
    // instead of staying under the HUD with nothing to drive it.
    if (!bar) {
        engine::Log::Error("the health bar template has no HudHp");
        engine::Object::Destroy(go);
        return nullptr;
    }
    bar->Init(*unit);
    return bar;
}

void HUD::PrepareHpBars(int count) {
    if (count <= 0) return;
    HUD& hud = Ensure();
    int shown = 0;
    // Idle bars are children of the HUD as well; only those with a unit count as shown.
    for (engine::Transform* child : hud.transform().children())
        if (auto* bar = child->gameObject().GetComponent<HudHp>(); bar && bar->unit) ++shown;
    // Entries of destroyed bars go first, since the loop below relies on the list's size as the
    // number of usable bars.
    std::erase_if(hud.idleBars_, [](const engine::Ref<HudHp>& bar) { return !bar; });
    hud.idleBars_.reserve(static_cast<size_t>(std::max(count - shown, 0)));
    // With count 40, 5 shown and 10 idle, this builds 25. Each pass adds one entry or returns, so
    // a template without HudHp cannot keep the loop running.
    while (static_cast<int>(hud.idleBars_.size()) + shown < count) {
        engine::GameObject& go = engine::Instantiate(*hud.hudHp, &hud.transform(), engine::Vec3{});
        auto* bar = go.GetComponent<HudHp>();
        if (!bar) {
            engine::Log::Error("the health bar template has no HudHp");
            engine::Object::Destroy(go);
            return;
        }
        // A bar without a unit must be inactive, because its LateUpdate would destroy it.
        go.SetActive(false);
        hud.idleBars_.emplace_back(bar);
    }
}

void HUD::ParkHpBar(HudHp& bar) {
    HUD* hud = Instance();
    // Only a bar directly under the current HUD may wait in its list; one placed elsewhere is
    // destroyed.
    if (!hud || bar.transform().parent() != &hud->transform()) {
        engine::Object::Destroy(bar.gameObject());
        return;
    }
    // Reset stops the tweens before the bar is hidden, so none of them can act on the bar once it
    // serves another unit.
    bar.Reset();
    bar.gameObject().SetActive(false);
    hud->idleBars_.emplace_back(&bar);
}

HudEmoji* HUD::OnHudEmoji(Unit* unit, const std::string& emojiName) {
    if (!unit || !unit->IsLiving()) return nullptr;
    HUD& hud = Ensure();
    engine::GameObject& go = engine::Instantiate(*hud.hudEmoji, &hud.transform(), AnchorOf(*unit).position());
    auto* bubble = go.GetComponent<HudEmoji>();
    if (!bubble) {
        engine::Log::Error("the emoji template has no HudEmoji");
        engine::Object::Destroy(go);
        return nullptr;
    }
    bubble->Init(*unit, emojiName);
    return bubble;
}

// ---- damage numbers ----

void HudTextDamage::Init(const DamageArgs& data, bool isEnemy) {
    engine::Text* text = textNum.get();
    if (!text) return;
    // The object is reused: a tween left from its last showing would keep moving it and could
    // release it in the middle of this one.
    engine::Tween::KillAll(&transform());
    engine::Tween::KillAll(text);
    // The debug panel's cheat adds a billion to every hit; the number saturates rather than overflowing.
    int n = static_cast<int>(std::min(std::ceil(static_cast<double>(data.damage)), 2147483647.0));
    // The damage was rounded up, so a hit of 0.2 counts as 1 and no positive hit reads as 0.
    std::string shown = CommonUtility::GetNumFormat(n);
    critShown_ = false;
    if (engine::Image* crit = imgCrit.get()) {
        engine::Tween::KillAll(crit);
        crit->gameObject().SetActive(data.isCritical);
        critShown_ = data.isCritical;
        // Restores the alpha that the last fade took away; critAlpha_ must be read after this, or
        // the badge would start out invisible.
        if (data.isCritical) crit->SetColor(engine::Color::white());
        critAlpha_ = crit->color().a;
    }
    if (data.isCritical) shown += HudNames::CRIT_SUFFIX;
    text->SetText(shown);
    // Setting the whole colour also undoes the last fade, so textAlpha_ is read afterwards.
    text->SetColor(isEnemy ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1});
    textAlpha_ = text->color().a;

    engine::Transform& t = transform();
    t.SetLocalScale({0, 0, 1});
    // With the default radius, a number placed at y = 2 rises to 2.7.
    from_ = t.position();
    to_ = from_ + engine::Vec3{0, radius, 0};
    popped_ = risen_ = false;
    // One tween plays the whole number (the pop, the rise, the fade), where three would cost three times as much
    // in a fight that keeps hundreds of numbers in the air. It is bound to this object, so a plain pointer is safe
    // and fits the callbacks' own storage (a weak handle would cost an allocation per number).
    HudTextDamage* self = this;
    // The value runs linearly from 0 to 0.8 over 0.8 seconds, so what ShowAt receives is the
    // elapsed time in seconds.
    engine::Tween::To([] { return 0.0f; }, [self](float at) { self->ShowAt(at); }, kFadeDelay + kFadeSeconds,
                      kFadeDelay + kFadeSeconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(&t)
        .OnComplete([self] {
            if (PoolManager* pools = PoolManager::Instance())
                pools->Release(HudNames::DAMAGE_POOL, &self->gameObject());
        });
}

// The phases overlap and are each worked out from the elapsed time. At 0.1 s the pop is halfway
// and the rise a third through; at 0.6 s both are over and the fade has left = 1 - 0.2 / 0.4 =
// 0.5.
void HudTextDamage::ShowAt(float at) {
    engine::Transform& t = transform();
    if (!popped_) {
        float k = at / kPopSeconds;
        // The step that reaches the end writes the exact final scale; after it the flag spares the
        // transform further writes. The rise below works the same way.
        popped_ = k >= 1;
        // OutBack overshoots 1 before settling, which gives the pop its bounce.
        float e = popped_ ? 1 : engine::EaseValue(engine::Ease::OutBack, k);
        t.SetLocalScale({e, e, 1});
    }
    if (!risen_) {
        float k = at / kRiseSeconds;
        risen_ = k >= 1;
        t.SetPosition(risen_ ? to_ : from_ + (to_ - from_) * engine::EaseValue(engine::Ease::OutSine, k));
    }
    if (at <= kFadeDelay) return;
    float left = 1 - std::min((at - kFadeDelay) / kFadeSeconds, 1.0f);
    if (engine::Text* text = textNum.get()) {
        engine::Color c = text->color();
        // Scaled from the alpha stored by Init, not from the current one, which would compound the
        // fade from frame to frame.
        c.a = textAlpha_ * left;
        text->SetColor(c);
    }
    // Most numbers have no badge: they leave its image and object alone (hundreds of numbers fade at once).
    if (engine::Image* crit = critShown_ ? imgCrit.get() : nullptr; crit && crit->gameObject().activeSelf()) {
        engine::Color c = crit->color();
        c.a = critAlpha_ * left;
        crit->SetColor(c);
    }
}

// The running tween holds a plain pointer to this component, so it has to end with it.
void HudTextDamage::OnDestroy() {
    engine::Tween::KillAll(&transform());
    if (engine::Text* text = textNum.get()) engine::Tween::KillAll(text);
    if (engine::Image* crit = imgCrit.get()) engine::Tween::KillAll(crit);
}

void BuildHudTextDamage(engine::GameObject& root) {
    root.AddComponent<HudTextDamage>();
    auto& number = *root.GetComponent<HudTextDamage>();
    auto& canvasGo = engine::GameObject::CreateUI("Canvas", &root.transform());
    auto& canvas = canvasGo.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::WorldSpace);
    canvas.SetSortingOrder(kTextOrder);
    // Makes the 160 by 60 pixel canvas 1.6 by 0.6 world units.
    canvasGo.transform().SetLocalScale({HUD::kPixel, HUD::kPixel, 1});
    canvasGo.rectTransform()->sizeDelta = {160, 60};
    auto& crit = engine::GameObject::CreateUI("ImgCrit", &canvasGo.transform());
    crit.rectTransform()->sizeDelta = {120, 56};
    auto& critImage = crit.AddComponent<engine::Image>();
    critImage.SetColor(engine::Color::FromBytes(255, 200, 60));
    critImage.SetSprite(engine::Sprites::Load("hud_crit"));
    critImage.SetRaycastTarget(false);
    // Hidden until Init meets a critical hit.
    crit.SetActive(false);
    auto& label = engine::GameObject::CreateUI("TextNum", &canvasGo.transform());
    label.rectTransform()->sizeDelta = {160, 60};
    auto& text = label.AddComponent<engine::Text>();
    text.SetFontSize(40);
    text.SetFontStyle(engine::Text::FontStyle::Bold);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    // A number wider than the box runs past its edges instead of wrapping to a second line.
    text.SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Overflow);
    text.SetRaycastTarget(false);
    // Init and ShowAt reach the parts only through these two references.
    number.textNum = &text;
    number.imgCrit = &critImage;
}

// ---- health bars ----

void HudHp::Init(Unit& u) {
    unit = &u;
    // Kept so that following does not search the unit's children every frame.
    anchor_ = &HUD::AnchorOf(u);
    // The part must be at rest here, or a shake offset would be taken as the resting place. Reset
    // ensures that for a reused bar.
    if (engine::Transform* b = bar.get()) shakePos = b->localPosition();
    lowHp = u.maxHp;
    if (engine::SpriteRenderer* e = enemyFill.get()) e->gameObject().SetActive(u.isEnemy);
    if (engine::SpriteRenderer* f = imgFill.get()) f->gameObject().SetActive(!u.isEnemy);
    // Starting from full lets the first redraw show the loss: for a unit at 30 of 40, the coloured
    // fill jumps to 0.75 while the white one shrinks from 1 to 0.75.
    SetFill(imgFill, 1);
    SetFill(enemyFill, 1);
    SetFill(imgFillWhite, 1);
    Follow();
    TriggerHpChange();
}

void HudHp::TriggerHpChange() {
    Unit* u = unit.get();
    if (!u) return;
    ++shakes_;
    if (engine::Transform* b = bar.get()) {
        engine::Tween::KillAll(b);
        // Back to rest first: a hit during a shake would otherwise start the next one from an
        // offset position and the bar would drift.
        b->SetLocalPosition(shakePos);
        engine::Tween::ShakePosition(*b, kShakeSeconds, engine::Vec3{10, 10, 0}, 20, 90, false, true);
    }
    float share = Share(*u);
    if (engine::SpriteRenderer* lag = imgFillWhite.get()) {
        // The old tween must go, or its completion would hide the lag bar during the new catch-up.
        // The new one starts from the current width, so quick hits run together without a jump.
        engine::Tween::KillAll(lag);
        lag->gameObject().SetActive(true);
        // The tween is bound to the lag bar, a part of this bar: it runs and completes only while both live, so
        // plain pointers are safe and the callbacks need no allocation (every hit redraws).
        HudHp* self = this;
        engine::Tween::To([lag] { return lag->transform().localScale().x / kBarWidth; },
                          [lag](float v) { SetFill(*lag, v); }, std::clamp(share, 0.0f, 1.0f), kLagSeconds)
            .SetEase(engine::Ease::Linear)
            .SetTarget(lag)
            .OnComplete([lag, self] {
                lag->gameObject().SetActive(false);
                // Hit points are read when the lag ends, not when the hit fell, so a unit raised
                // above 0 in between keeps its bar.
                Unit* followed = self->unit.get();
                if (followed && followed->hp <= 0) self->gameObject().SetActive(false);
            });
    }
    lowHp = u->hp;
    // Both sides' fills get the same width, though Init leaves only one of them visible.
    SetFill(imgFill, share);
    SetFill(enemyFill, share);
}

void HudHp::OnDie() {
    unit.reset();
    // The caller must drop its pointer afterwards: the bar may be destroyed or bound to another
    // unit.
    HUD::ParkHpBar(*this);
}

// The fills keep their last width here; Init sets them to full for the next unit.
void HudHp::Reset() {
    unit.reset();
    shakes_ = 0;
    if (engine::Transform* b = bar.get()) {
        engine::Tween::KillAll(b);
        b->SetLocalPosition(shakePos);
    }
    if (engine::SpriteRenderer* lag = imgFillWhite.get()) {
        engine::Tween::KillAll(lag);
        // The end of a catch-up hides the lag bar, so it is switched on again.
        lag->gameObject().SetActive(true);
    }
}

float HudHp::fill() const {
    Unit* u = unit.get();
    // Without a unit the own-side fill is read.
    return FillOf(u && u->isEnemy ? enemyFill : imgFill);
}

float HudHp::lagFill() const { return FillOf(imgFillWhite); }

void HudHp::Follow() {
    engine::Transform* a = anchor_.get();
    if (!a) return;
    engine::Vec3 p = a->position();
    // A standing unit's bar stays where it is: moving the bar moves all its parts.
    if (!(p == placed_)) {
        // placed_ starts at 1e30, which matches no real anchor, so a new bar is moved on its first
        // follow.
        transform().SetPosition(p);
        placed_ = p;
    }
}

void HudHp::LateUpdate() {
    Unit* u = unit.get();
    // Covers a unit that vanished without OnDie; such a bar is destroyed, not parked.
    if (!u) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Follow();
    // Compared with the last drawn value: after drawing 50, a heal to 80 and a hit down to 60 stay
    // undrawn, and 49 redraws.
    if (u->hp < lowHp) TriggerHpChange();
}

// The lag tween's completion uses a plain pointer to this bar, so it may not outlive it.
void HudHp::OnDestroy() {
    if (engine::Transform* b = bar.get()) engine::Tween::KillAll(b);
    if (engine::SpriteRenderer* lag = imgFillWhite.get()) engine::Tween::KillAll(lag);
}

void BuildHudHp(engine::GameObject& root) {
    root.transform().SetLocalScale({HUD::kPixel, HUD::kPixel, 1});
    auto& hp = root.AddComponent<HudHp>();
    // The shake moves this child while Follow moves the root, so neither overwrites the other's
    // position.
    auto& shake = engine::GameObject::Create("Bar", &root.transform());
    // A dark frame one pixel wider than the fills on every side.
    engine::SpriteRenderer& back = AddBar(shake.transform(), "Back", {0.08f, 0.08f, 0.1f, 0.9f}, kBarOrder);
    // The frame runs from -31.5 to 31.5 pixels, 1.5 beyond the fills at each end.
    back.transform().SetLocalPosition({-kBarWidth / 2 - 1.5f, 0, 0});
    back.transform().SetLocalScale({kBarWidth + 3, kBarHeight + 3, 1});
    hp.imgFillWhite = &AddBar(shake.transform(), "FillWhite", engine::Color::white(), kBarOrder + 1);
    hp.imgFill = &AddBar(shake.transform(), "Fill", {0.3f, 0.85f, 0.3f, 1}, kBarOrder + 2);
    // Shares its sorting order with the own-side fill, which works because Init shows just one of
    // the two.
    hp.enemyFill = &AddBar(shake.transform(), "EnemyFill", {0.9f, 0.2f, 0.2f, 1}, kBarOrder + 2);
    hp.bar = &shake.transform();
}

// ---- emoji bubbles ----

void HudEmoji::Init(Unit& u, const std::string& emojiName) {
    unit = &u;
    anchor_ = &HUD::AnchorOf(u);
    if (engine::SpriteRenderer* sr = imgEmoji.get()) sr->SetSprite(engine::Sprites::Load(emojiName));
    // Placed at once, so the bubble need not wait for its first LateUpdate.
    transform().SetPosition(anchor_->position());
    if (engine::SpriteRenderer* sr = imgEmoji.get()) {
        engine::Transform& t = sr->transform();
        // The size set by the template is where the pop ends, so it is read before the scale is
        // zeroed.
        engine::Vec3 full = t.localScale();
        t.SetLocalScale({0, 0, full.z});
        engine::Tween::Scale(t, full, 0.3f).SetEase(engine::Ease::OutBack);
    }
    // The lifetime counts from here; LateUpdate can end it sooner if the unit or its anchor goes.
    engine::Object::Destroy(gameObject(), kLifeSeconds);
}

void HudEmoji::LateUpdate() {
    engine::Transform* a = anchor_.get();
    if (!unit.get() || !a) {
        engine::Object::Destroy(gameObject());
        return;
    }
    transform().SetPosition(a->position());
}

void BuildHudEmoji(engine::GameObject& root) {
    auto& emoji = root.AddComponent<HudEmoji>();
    auto& image = engine::GameObject::Create("ImgEmoji", &root.transform());
    // The root is not scaled by kPixel here, so these are world units. The offset sits on the
    // child because LateUpdate puts the root exactly on the anchor.
    image.transform().SetLocalPosition({0, kEmojiRise, 0});
    image.transform().SetLocalScale({0.3f, 0.3f, 1});
    auto& sr = image.AddComponent<engine::SpriteRenderer>();
    sr.SetSortingOrder(kBarOrder + 5);
    emoji.imgEmoji = &sr;
}
