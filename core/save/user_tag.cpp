/*
 * Describes the tag section's four fields in a schema that is built on the first call and shared
 * by later ones.
 */
#include "core/save/user_tag.h"

#include "core/data/record_schema.h"

const RecordSchema<UserTag>& UserTag::Schema() {
    static const auto s = RecordSchema<UserTag>()
                              .Field("isPayUser", &UserTag::isPayUser)
                              .Field("userAcquisition", &UserTag::userAcquisition)
                              .Field("installSource", &UserTag::installSource)
                              .Field("aeoType", &UserTag::aeoType);
    return s;
}
