// A unit's health bar as the unit sees it: handed out by the HUD at the unit's first hit that leaves it alive
// (UnitHud::OnHudHp), it follows and draws the unit on its own; the unit only ends it when it dies.
#pragma once

#include "engine/core/component.h"

class UnitHpBar : public engine::Component {
public:
    /// The unit died: the bar forgets it and goes.
    virtual void OnDie() = 0;
};
