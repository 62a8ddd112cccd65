// The side colours of the pawns' coloured parts: own pawns blue, enemies red. One instance in the scene sets
// them; without one the pawns take the defaults.
//   sr.SetColor(UtilityColor::SideColor(isEnemy));
#pragma once

#include "core/base/singleton.h"
#include "engine/core/math.h"

class UtilityColor : public Singleton<UtilityColor> {
public:
    static constexpr engine::Color kDefaultMySoldier{0.25f, 0.55f, 1.0f, 1};
    static constexpr engine::Color kDefaultEnemySoldier{0.95f, 0.3f, 0.25f, 1};

    engine::Color colorMySoldier = kDefaultMySoldier;
    engine::Color colorEnemySoldier = kDefaultEnemySoldier;

    UtilityColor() { wantsFrameCalls_ = false; }

    /// The colour of a side, from the scene's instance or the defaults.
    static engine::Color SideColor(bool isEnemy) {
        if (const UtilityColor* u = Instance()) return isEnemy ? u->colorEnemySoldier : u->colorMySoldier;
        return isEnemy ? kDefaultEnemySoldier : kDefaultMySoldier;
    }
};
