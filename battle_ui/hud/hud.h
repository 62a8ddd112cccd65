// The battle's world HUD: health bars and emoji bubbles that follow their units.
//   engine::Ref<HudHp> bar = HUD::OnHudHp(&unit);    // null for a missing or dead unit
//   HUD::OnHudEmoji(&unit, "emoji_6");
// A bar shows hp / maxHp (own units green, enemies red), follows the unit's anchor every frame, shakes when
// the hit points fall and destroys itself once its unit is gone. An emoji bubble shows for a moment.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class Unit;
namespace engine {
class SpriteRenderer;
}

class HudHp : public engine::Component {
public:
    /// Binds the bar to `unit` and shows its hit points.
    void Bind(Unit& unit);
    /// Drops the unit and destroys the bar.
    void OnDie();
    Unit* unit() const { return unit_.get(); }
    /// The share of the bar that is filled (hp / maxHp as last shown).
    float shown() const { return shown_; }

protected:
    void LateUpdate() override;

private:
    friend class HUD;
    engine::Ref<Unit> unit_;
    engine::SpriteRenderer* fill_ = nullptr;
    float shown_ = 1;
    float shake_ = 0;
    engine::Vec3 placed_{1e30f, 1e30f, 0};
};

class HUD {
public:
    /// Height of a unit's HUD anchor above its position, in units of its size.
    static constexpr float kAnchorHeight = 1.3f;
    /// A health bar bound to `unit`, or null when the unit is missing or dead.
    static HudHp* OnHudHp(Unit* unit);
    /// A short emoji bubble over `unit`; nothing for a missing or dead unit.
    static void OnHudEmoji(Unit* unit, const std::string& emojiName);
    /// Where the HUD of `unit` sits.
    static engine::Vec3 AnchorOf(const Unit& unit);
};
