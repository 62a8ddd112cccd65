/*
 * Lists the tutorial flags for the save in a schema built once, when first asked for.
 */
#include "core/save/user_tut_data.h"

#include "core/data/record_schema.h"

const RecordSchema<UserTutData>& UserTutData::Schema() {
    // A flag missing from the file keeps its member's default, false. Renaming a key therefore
    // makes that step read as not done in saves written under the former key.
    static const auto s = RecordSchema<UserTutData>()
                              .Field("tut1", &UserTutData::tut1)
                              .Field("tut2", &UserTutData::tut2)
                              .Field("tut3", &UserTutData::tut3)
                              .Field("tut4", &UserTutData::tut4)
                              .Field("tut5", &UserTutData::tut5)
                              .Field("tut6", &UserTutData::tut6)
                              .Field("tut7", &UserTutData::tut7)
                              .Field("tut8", &UserTutData::tut8)
                              .Field("selectCard", &UserTutData::selectCard)
                              .Field("selectLevel", &UserTutData::selectLevel);
    return s;
}
