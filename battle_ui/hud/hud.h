// The battle's world HUD: a health bar over every unit that has been hit, emoji bubbles over pawns, and
// floating damage numbers taken from a pool. The one HUD object of the scene owns the widget templates and
// makes the widgets under itself; units ask for them through the static entry points, which the battle UI's
// registration installs as the units' HUD (battle/units/unit_hud.h, HUD::Install).
//   HudHp* bar = HUD::OnHudHp(&unit);                  // null for a missing or dead unit
//   HUD::OnHudEmoji(&unit, "emoji_6");                 // a bubble for 1.5 s
//   HUD::OnHudTextDamage(unit.GetPot(), hit, unit.isEnemy);
// A bar follows its unit's HUD anchor (the child named HUD_POINT) every frame, redraws and shakes whenever
// the unit's hit points have fallen below what it last drew, lets a white lag bar catch up over 0.2 s and
// hides itself once that lag bar reaches an empty unit. A rise of hit points shows only with the next fall.
// The widgets live in the battle world; their parts are laid out in hundredths of a world unit (the root
// of each widget is scaled by kPixel), so shakes and sizes read as on a screen canvas.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/units/unit_hp_bar.h"
#include "battle/units/unit_types.h"
#include "core/base/singleton.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"

class Unit;
namespace engine {
class Image;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

/// Fixed names of the HUD.
struct HudNames {
    /// The child of a unit where its HUD widgets sit.
    static constexpr const char* HUD_POINT = UnitNames::HUD_POINT;
    /// The named pool of the damage numbers.
    static constexpr const char* DAMAGE_POOL = "hud_text_damage";
    /// Written after the number of a critical hit.
    static constexpr const char* CRIT_SUFFIX = "!";
    /// Template addresses.
    static constexpr const char* TEMPLATE_TEXT_DAMAGE = "HudTextDamage";
    static constexpr const char* TEMPLATE_HP = "HudHp";
    static constexpr const char* TEMPLATE_EMOJI = "HudEmoji";
};

/// One floating damage number (a pooled object).
class HudTextDamage : public engine::Component {
public:
    HudTextDamage() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Text> textNum;
    /// The critical-hit mark.
    engine::Ref<engine::Image> imgCrit;
    /// How far the number rises, in world units.
    float radius = 0.7f;

    /// It pops up over kPopSeconds, rises by `radius` over kRiseSeconds, and from kFadeDelay fades out over
    /// kFadeSeconds.
    static constexpr float kPopSeconds = 0.2f, kRiseSeconds = 0.3f, kFadeDelay = 0.4f, kFadeSeconds = 0.4f;

    /// Shows `data`'s damage (white on an enemy, red on an own unit) and gives the object back to the pool
    /// once it has faded.
    void Init(const DamageArgs& data, bool isEnemy);

protected:
    void OnDestroy() override;

private:
    /// The number `at` seconds after it was shown.
    void ShowAt(float at);
    engine::Vec3 from_{}, to_{};
    float textAlpha_ = 1, critAlpha_ = 1;
    bool popped_ = false, risen_ = false;
    bool critShown_ = false;  // the badge was shown by Init (only Init shows it)
};

class HudHp : public UnitHpBar {
public:
    /// The lag bar's catch-up and the shake, in seconds.
    static constexpr float kLagSeconds = 0.2f;
    static constexpr float kShakeSeconds = 0.3f;

    // What every frame's follow reads sits together at the front (thousands of bars in a big fight).
    /// The unit followed.
    engine::Ref<Unit> unit;
    /// The hit points last drawn.
    float lowHp = 0;

private:
    engine::Ref<engine::Transform> anchor_;
    engine::Vec3 placed_{1e30f, 1e30f, 0};

public:
    /// The own-side fill, the enemy-side fill, and the white lag bar behind them.
    engine::Ref<engine::SpriteRenderer> imgFill, enemyFill, imgFillWhite;
    /// The resting local position of the part that shakes.
    engine::Vec3 shakePos{};
    engine::Ref<engine::Transform> bar;

    /// Binds the bar to `unit`: full fills of its side's colour, then one redraw (which shakes).
    void Init(Unit& unit);
    /// Redraws after a fall of hit points: shake, lag bar catching up, fills set at once.
    void TriggerHpChange();
    /// Forgets the unit; the bar goes back to the HUD's idle bars (destroyed when there is no HUD).
    void OnDie() override;
    /// Stops its shake and lag tweens and puts the parts back as built, for the next unit.
    void Reset();

    /// The fill shown on the side's bar and on the lag bar (0 to 1).
    float fill() const;
    float lagFill() const;
    /// The number of redraws so far (each one shakes the bar).
    int shakes() const { return shakes_; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Follow();
    int shakes_ = 0;
};

/// An emoji bubble over a pawn, for 1.5 s.
class HudEmoji : public engine::Component {
public:
    static constexpr float kLifeSeconds = 1.5f;

    engine::Ref<Unit> unit;
    engine::Ref<engine::SpriteRenderer> imgEmoji;

    void Init(Unit& unit, const std::string& emojiName);

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> anchor_;
};

/// Widgets of the HUD without behaviour; nothing makes them.
class HudStar : public engine::Component {
public:
    HudStar() { wantsFrameCalls_ = false; }
};
class HudBase : public engine::Component {
public:
    HudBase() { wantsFrameCalls_ = false; }
    engine::Ref<engine::Text> textLevel, myPawnCount, text;
    engine::Ref<engine::SpriteRenderer> image;
    float baseScale = 1;
};

class HUD : public Singleton<HUD> {
public:
    /// One hundredth of a world unit: the scale of a widget's root, so its parts are laid out in pixels.
    static constexpr float kPixel = 0.01f;
    /// The damage-number pool keeps at most this many idle numbers, or as many as were ever shown at once.
    static constexpr int kDamagePoolSize = 200;

    HUD() { wantsFrameCalls_ = false; }

    std::optional<engine::Template> hudTextDamage, hudHp, hudEmoji;
    /// Templates the HUD has no use for; left empty.
    std::optional<engine::Template> hudBaseHp, hudStar, hudbase;

    /// The scene's HUD, made (with the registered templates) when the scene has none yet.
    static HUD& Ensure();

    /// One damage number at `pos` for `attackData`; nothing for a hit of 0 or less, or without a pool service.
    static void OnHudTextDamage(engine::Vec3 pos, const DamageArgs& attackData, bool isEnemy);
    /// Makes damage numbers ahead until the pool holds `count` of them, idle and shown, and keeps that many
    /// idle, so a fight that shows at most that many at once builds none while it lasts (a fight's start asks
    /// for two a pawn). Nothing without a pool service.
    static void PrepareDamageNumbers(int count);
    /// A health bar bound to `unit` (an idle one when there is one), or null when the unit is missing or dead.
    static HudHp* OnHudHp(Unit* unit);
    /// Makes idle health bars ahead until there is one for each of `count` units (those that show a bar
    /// already included), so a fight's first hits build none.
    static void PrepareHpBars(int count);
    /// Takes back the bar of a unit that died: it waits, hidden, for the next unit's first hit.
    static void ParkHpBar(HudHp& bar);
    /// An emoji bubble over `unit`, or null (nothing shown) when the unit is missing or dead.
    static HudEmoji* OnHudEmoji(Unit* unit, const std::string& emojiName);
    /// A white disc with a soft edge (one world unit across), for bubbles.
    static engine::SpritePtr DiscSprite();
    /// The unit's HUD anchor: its HUD_POINT child, or the unit itself when it has none.
    static engine::Transform& AnchorOf(const Unit& unit);
    /// Makes these entry points the units' HUD (UnitHud::Install).
    static void Install();

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<HudHp>> idleBars_;
};

/// The templates' builders (registered by the battle UI's registration, and used by the HUD when absent).
void BuildHudTextDamage(engine::GameObject& root);
void BuildHudHp(engine::GameObject& root);
void BuildHudEmoji(engine::GameObject& root);
