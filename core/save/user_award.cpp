/*
 * Binds the claimed awards to their JSON key in one shared schema.
 */
#include "core/save/user_award.h"

#include "core/data/record_schema.h"

const RecordSchema<UserAward>& UserAward::Schema() {
    static const auto s = RecordSchema<UserAward>().Field("awardDict", &UserAward::awardDict);
    return s;
}
