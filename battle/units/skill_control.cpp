/*
 * Looks skill handlers up by name, and strengthens a unit from its component's Start; until Init
 * fills the table, every name ends in the warning.
 */
#include "battle/units/skill_control.h"

#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

void SkillControl::Init() {
    skillHandlers.clear();
    skillHandlers[SKILL_1] = [this](bool isEnemy) { Handle_skill1(isEnemy); };
    skillHandlers[SKILL_2] = [this](bool isEnemy) { Handle_skill2(isEnemy); };
}

void SkillControl::OnSkill(const std::string& skillName, bool isEnemy) {
    auto it = skillHandlers.find(skillName);
    if (it == skillHandlers.end()) {
        engine::Log::Warning("no skill named {}", skillName);
        return;
    }
    it->second(isEnemy);
}

void TestSkill::Start() {
    unit = GetComponent<Unit>();
    engine::Vec3 s = transform().localScale();
    transform().SetLocalScale(s * 1.7f);
    if (!unit) return;
    unit->hp *= 2;
    unit->attack *= 1.5f;
    // Follows the doubled hp, not the old maxHp: 80 of 100 becomes 160 of 160.
    unit->maxHp = unit->hp;
}
