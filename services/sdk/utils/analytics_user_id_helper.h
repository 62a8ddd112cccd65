// The SDK's own user id: a random GUID made on first use and kept in the stored settings for good. It is
// not the game's account id and says nothing about the player.
//   std::string id = AnalyticsUserIdHelper::GetUserId();
#pragma once

#include <string>

class AnalyticsUserIdHelper {
public:
    static constexpr const char* TAG = "AnalyticsUserIdHelper";
    static constexpr const char* PlayerPrefUserIdentifierKey = "PELLAR_ANALYTICS_USER_IDENTIFIER";

    /// The stored id; when none is stored, a new GUID is stored first.
    static std::string GetUserId();
};
