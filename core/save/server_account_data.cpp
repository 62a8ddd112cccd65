/*
 * Binds the account record's JSON keys to its members through one schema that is built on first
 * use and then shared.
 */
#include "core/save/server_account_data.h"

#include "core/data/record_schema.h"

// udid and openID are optional in the record, so an id that is not there stays distinct from an
// empty text.
const RecordSchema<ServerAccountData>& ServerAccountData::Schema() {
    static const auto s = RecordSchema<ServerAccountData>()
                              .Field("udid", &ServerAccountData::udid)
                              .Field("userID", &ServerAccountData::userID)
                              .Field("openID", &ServerAccountData::openID)
                              .Field("registerTime", &ServerAccountData::registerTime)
                              .Field("saveTime", &ServerAccountData::saveTime)
                              .Field("loginTime", &ServerAccountData::loginTime)
                              .Field("isLinkFacebook", &ServerAccountData::isLinkFacebook)
                              .Field("persona", &ServerAccountData::persona);
    return s;
}
