/*
 * Describes one owned unit for the save. Its schema is a function-local static, so it is built
 * once and outlives every call.
 */
#include "core/save/user_unit.h"

#include "core/data/record_schema.h"

const RecordSchema<UserUnit>& UserUnit::Schema() {
    static const auto s = RecordSchema<UserUnit>()
                              .Field("unitName", &UserUnit::unitName)
                              .Field("level", &UserUnit::level)
                              .Field("stage", &UserUnit::stage)
                              .Field("exp", &UserUnit::exp);
    return s;
}
