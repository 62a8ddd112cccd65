/*
 * Describes the upgrade section: two stored levels and one derived value.
 */
#include "core/save/user_upgrade.h"

#include "core/data/record_schema.h"

// BaseLevel has no member behind it; the lambda works it out from both levels when called.
const RecordSchema<UserUpgrade>& UserUpgrade::Schema() {
    static const auto s = RecordSchema<UserUpgrade>()
                              .Field("atkLevel", &UserUpgrade::atkLevel)
                              .Field("hpLevel", &UserUpgrade::hpLevel)
                              .Computed("BaseLevel", [](const UserUpgrade& u) { return u.BaseLevel(); });
    return s;
}
