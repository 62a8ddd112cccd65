/*
 * Builds the settings section's schema once and returns it by const reference afterwards.
 */
#include "core/save/user_misc.h"

#include "core/data/record_schema.h"

const RecordSchema<UserMisc>& UserMisc::Schema() {
    static const auto s = RecordSchema<UserMisc>().Field("gameSpeed", &UserMisc::gameSpeed);
    return s;
}
