// The account record of the save (also the cloud account reply). Times are Unix seconds.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/data/record_schema_fwd.h"
#include "core/save/persona_data.h"

struct ServerAccountData {
    std::optional<std::string> udid;
    int userID = 0;
    std::optional<std::string> openID;
    int64_t registerTime = 0;
    int64_t saveTime = 0;
    int64_t loginTime = 0;
    bool isLinkFacebook = false;
    std::shared_ptr<tsl::ordered_map<int, std::shared_ptr<PersonaData>>> persona;

    /// Records a login at `timespan`; the first one (no register time yet) is also the register time.
    void SetUserLoginTime(int64_t timespan) {
        if (registerTime <= 0) registerTime = timespan;
        loginTime = timespan;
    }

    static const RecordSchema<ServerAccountData>& Schema();
};
