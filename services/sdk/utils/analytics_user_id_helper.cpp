/*
 * Stores a GUID only when the key is missing, then reads it back, so first and later calls return
 * the stored text.
 */
#include "services/sdk/utils/analytics_user_id_helper.h"

#include "engine/platform/prefs.h"
#include "services/sdk/utils/sdk_guid.h"

std::string AnalyticsUserIdHelper::GetUserId() {
    if (!engine::Prefs::HasKey(PlayerPrefUserIdentifierKey))
        engine::Prefs::SetString(PlayerPrefUserIdentifierKey, SdkGuid::NewGuid());
    return engine::Prefs::GetString(PlayerPrefUserIdentifierKey);
}
