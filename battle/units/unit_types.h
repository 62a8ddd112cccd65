// The states, hit record and summed buffs of the battle's units, and the texts their templates and the
// battlefield's naming scheme share.
#pragma once

#include <tsl/ordered_map.h>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/game_enums.h"
#include "engine/core/object.h"

class Unit;

enum class UnitState { None = 0, Birth = 1, Battle = 2, Die = 3, Win = 4, Leave = 5 };
enum class UnitBattleState { Idle = 0, MoveTo = 1, Attack = 2, Retreat = 3, Flee = 4 };

/// One hit, made by the attacker and handed to the victim.
struct DamageArgs {
    float damage = 0;
    bool isCritical = false;
    std::string geraName;
    bool isEnemy = false;
    float cirtRate = 0;
    int finalDamage = 0;
    /// The attacker; reads as null once it is gone.
    engine::Ref<Unit> unit;
    /// The hit knocks the victim back by repelDistance.
    bool isBeRepel = false;
    float repelDistance = 0;

    float FinaDamage() const { return damage * static_cast<float>(finalDamage + 1); }
};

/// A pawn's summed buffs, in percent points, and its skills by trigger.
struct PawnUnitBuff {
    int unitHp = 0, unitAttack = 0, unitSpeed = 0, unitAttackSpeed = 0, unitRange = 0, unitSize = 0;
    int unitBloodSuck = 0, unitDoubleAtk = 0, unitSticky = 0;
    tsl::ordered_map<UnitSkillType, tsl::ordered_map<std::string, int>> unitSkillCount;

    PawnUnitBuff() {
        unitSkillCount.reserve(std::size(EnumInfo<UnitSkillType>::entries));  // one table, not a growth per kind
        for (const auto& entry : EnumInfo<UnitSkillType>::entries) unitSkillCount[entry.value];
    }

    /// Back to a fresh one's values. The skill tables are emptied in place, so a pawn that reloads its buffs
    /// keeps their storage; one that gained a kind outside the list is rebuilt, as a fresh one lacks it.
    void Reset() {
        if (unitSkillCount.size() != std::size(EnumInfo<UnitSkillType>::entries)) {
            *this = PawnUnitBuff();
            return;
        }
        unitHp = unitAttack = unitSpeed = unitAttackSpeed = unitRange = unitSize = 0;
        unitBloodSuck = unitDoubleAtk = unitSticky = 0;
        for (auto it = unitSkillCount.begin(); it != unitSkillCount.end(); ++it) it.value().clear();
    }
};

/// Declared per-unit enemy coefficients; nothing in the game makes or reads them.
struct EnemyData {
    std::string name;
    int index = 0;
    std::string unitName;
    float unitHpCoef = 0;
    float unitAttackCoef = 0;
};
struct EnemyDataList {
    std::vector<EnemyData> enemyDataList;
};

/// Names shared by the unit templates, the battlefield and the fighting code.
struct UnitNames {
    /// Joins a unit name and a stage in template names, bullet names and the kill tally ("footman_2").
    static constexpr std::string_view STAGE_SEPARATOR = "_";
    static constexpr std::string_view BULLET_SUFFIX = "_bullet";
    static constexpr const char* UNIT_TAG = "Unit";
    /// The physics layer of units (a knight's charge stops colliding with it).
    static constexpr const char* UNIT_LAYER = "Unit";
    static constexpr int UNIT_LAYER_INDEX = 8;
    static constexpr const char* HIT_POINT = "HitPoint";
    static constexpr const char* SHOOT_POINT = "ShootPoint";
    /// Where the HUD's widgets of the unit sit (the HUD's anchor name).
    static constexpr const char* HUD_POINT = "HudPoint";
    /// Parts whose name holds this text take the side's colour.
    static constexpr std::string_view COLOR_MARKER = "Color";
    /// Switched off and on when the death animation ends.
    static constexpr const char* BODY = "Body";
    static constexpr const char* BASE = "ColorBase";
    static constexpr const char* SHADOW = "Shadow";
    static constexpr const char* CORPSE = "Corpse";
    static constexpr const char* EMOJI_PREFIX = "emoji_";
    /// The three target slots; the attack slot is also the name of the attack trigger.
    static constexpr const char* SLOT_ATTACK = "attack";
    static constexpr const char* SLOT_NEAREST = "nearest";
    static constexpr const char* SLOT_REVENGE = "revenge";
    static constexpr const char* BLAST_SKILL = "skill_blast";
    static constexpr const char* BLAST_SOUND = "blast";

    /// "<unit>_<stage>": the template of a pawn, the kill-tally key and the summon template.
    static std::string Staged(std::string_view unitName, int stage);
    /// The pawn's bullet template: "<unit>_<stage>_bullet", the boss's "<unit>_bullet".
    static std::string BulletName(std::string_view unitName, int stage, bool boss);
};

/// Makes sure the unit layer has its name (an engine reset clears the layer names).
int EnsureUnitLayer();
