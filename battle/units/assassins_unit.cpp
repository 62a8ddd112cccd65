/*
 * Opens the fight with a teleport: StartBattle plays the vanishing, whose end mirrors the position
 * and plays the reappearing, whose end puts the unit into battle.
 */
#include "battle/units/assassins_unit.h"

#include "battle/movers/unit_move_velocity.h"
#include "battle/units/unit_animation.h"
#include "engine/core/transform.h"

void AssassinsUnit::InitAnimation() {
    PawnUnit::InitAnimation();
    if (!unitAnimation) return;
    unitAnimation->teleportEndAction.push_back([this] { OnTeleportEnd(); });
    unitAnimation->teleportShowAction.push_back([this] { OnTeleportShowEnd(); });
}

void AssassinsUnit::StartBattle() {
    TriggerSkill(UnitSkillType::BattleStart);
    if (unitAnimation) unitAnimation->OnPlayTeleport();
}

void AssassinsUnit::OnTeleportEnd() {
    if (state == UnitState::Die) return;
    engine::Vec3 p = transform().position();
    // Mirrors across y = 0: from (2, -3) the unit lands at (2, 3).
    if (moveVelocity) moveVelocity->SetPosition({p.x, -p.y, 0});
    if (unitAnimation) unitAnimation->OnPlayShowTeleport();
}

void AssassinsUnit::OnTeleportShowEnd() {
    // The unit may die during the animation; going on would set it back to Battle.
    if (state == UnitState::Die) return;
    if (state != UnitState::Battle) {
        state = UnitState::Battle;
        BattleEnter();
    }
    FindRough();
    if (unitAnimation) unitAnimation->OnPlayIdle();
}
