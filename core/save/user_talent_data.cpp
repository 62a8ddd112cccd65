#include "core/save/user_talent_data.h"

#include "core/data/record_schema.h"

const RecordSchema<UserTalentData>& UserTalentData::Schema() {
    static const auto s = RecordSchema<UserTalentData>().Field("talentLevel", &UserTalentData::talentLevel);
    return s;
}
