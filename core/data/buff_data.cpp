/*
 * Ties the buff table's column names to the fields of BuffData. The table reader matches header
 * cells to these strings ignoring letter case.
 */
#include "core/data/buff_data.h"

#include "core/data/record_schema.h"

const RecordSchema<BuffData>& BuffData::Schema() {
    // Changing a string here without the table's header makes the reader ignore that column, and
    // the field then keeps its default in every row.
    static const auto s = RecordSchema<BuffData>()
                              .Field("buffName", &BuffData::buffName)
                              .Field("buffDisplayName", &BuffData::buffDisplayName)
                              .Field("buffTarget", &BuffData::buffTarget)
                              .Field("buffInfo", &BuffData::buffInfo)
                              .Field("buffTargetList", &BuffData::buffTargetList)
                              .Field("buffTargetGrid", &BuffData::buffTargetGrid)
                              .Field("buffEffectType", &BuffData::buffEffectType)
                              .Field("buffArgsStatsList", &BuffData::buffArgsStatsList)
                              .Field("unitSkillType", &BuffData::unitSkillType)
                              .Field("unitSkillName", &BuffData::unitSkillName)
                              .Field("buffInfoIcon", &BuffData::buffInfoIcon);
    return s;
}
