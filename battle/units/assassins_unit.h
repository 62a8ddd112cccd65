// The teleporting pawn (the Assassins class): when the fight starts it vanishes and shows up again at its
// mirror image across the field's middle line, behind the enemy, and only then starts fighting.
#pragma once

#include "battle/units/pawn_unit.h"

class AssassinsUnit : public PawnUnit {
public:
    void InitAnimation() override;
    void StartBattle() override;
    void OnTeleportEnd();
    void OnTeleportShowEnd();
};
