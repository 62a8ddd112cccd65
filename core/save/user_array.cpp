/*
 * Binds the selected units and the two formation grids to their JSON keys in one schema built on
 * first use.
 */
#include "core/save/user_array.h"

#include "core/data/record_schema.h"

const RecordSchema<UserArray>& UserArray::Schema() {
    static const auto s = RecordSchema<UserArray>()
                              .Field("selectList", &UserArray::selectList)
                              .Field("arrayList", &UserArray::arrayList)
                              .Field("arrayLock", &UserArray::arrayLock);
    return s;
}
