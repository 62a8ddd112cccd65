/*
 * Builds the item section's schema once, on the first call, and hands out that same object.
 */
#include "core/save/user_item_data.h"

#include "core/data/record_schema.h"

const RecordSchema<UserItemData>& UserItemData::Schema() {
    static const auto s = RecordSchema<UserItemData>().Field("userItemDict", &UserItemData::userItemDict);
    return s;
}
