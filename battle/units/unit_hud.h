// The battle HUD as the units see it: a health bar shown from a unit's first hit, the floating damage numbers
// and the emoji bubbles over pawns. The battle screen installs its HUD at start-up (battle_ui's
// registration); with none installed a unit shows no bar, no number and no bubble, and fights the same.
//   if (UnitHud* hud = UnitHud::Installed()) unit.hudHp = hud->OnHudHp(&unit);
#pragma once

#include <memory>
#include <string>

#include "battle/units/unit_types.h"
#include "engine/core/math.h"

class Unit;
class UnitHpBar;

class UnitHud {
public:
    virtual ~UnitHud() = default;

    /// A health bar bound to `unit`, or null when the unit is missing or dead.
    virtual UnitHpBar* OnHudHp(Unit* unit) = 0;
    /// One damage number at `pos` for `attackData`.
    virtual void OnHudTextDamage(engine::Vec3 pos, const DamageArgs& attackData, bool isEnemy) = 0;
    /// An emoji bubble over `unit` (nothing for a missing or dead unit).
    virtual void OnHudEmoji(Unit* unit, const std::string& emojiName) = 0;
    /// Readies what a fight of `pawns` pawns shows (its damage numbers and health bars), so the fight itself
    /// makes none.
    virtual void PrepareFight(int /*pawns*/) {}

    /// Installs the HUD the units use (null removes it); the engine's reset removes it too.
    static void Install(std::unique_ptr<UnitHud> hud);
    /// The installed HUD, or null (said once in the log).
    static UnitHud* Installed();
};
