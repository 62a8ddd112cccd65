// One row of the buff table: whom a buff reaches and what it changes.
#pragma once

#include <string>
#include <vector>

#include "core/data/buff_args_stats.h"
#include "core/data/game_enums.h"
#include "core/data/record_schema_fwd.h"

struct BuffData {
    std::string buffName;
    std::string buffDisplayName;
    BuffTarget buffTarget = BuffTarget::Self;
    std::string buffInfo;
    std::vector<Vector2Int> buffTargetList;         // (row, column) offsets of a Select buff
    std::vector<std::vector<bool>> buffTargetGrid;  // no column; never filled
    BuffEffectType buffEffectType = BuffEffectType::ArrayAdd;
    std::vector<BuffArgsStats> buffArgsStatsList;
    UnitSkillType unitSkillType = UnitSkillType::None;
    std::string unitSkillName;
    std::string buffInfoIcon;

    static const RecordSchema<BuffData>& Schema();
};
