/*
 * Ties the three profile texts to their keys in a schema built once; an empty optional stands for
 * an absent text.
 */
#include "core/save/user_profile.h"

#include "core/data/record_schema.h"

const RecordSchema<UserProfile>& UserProfile::Schema() {
    static const auto s = RecordSchema<UserProfile>()
                              .Field("userName", &UserProfile::userName)
                              .Field("userAvatar", &UserProfile::userAvatar)
                              .Field("userFlag", &UserProfile::userFlag);
    return s;
}
