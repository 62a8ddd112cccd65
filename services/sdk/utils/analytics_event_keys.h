// The member names of the publisher's event envelope, written by its analytics client.
#pragma once

// Gives the envelope's member names as compile-time strings, so code that writes or looks up a
// member can share one spelling. The struct has no state and is used without an object. Constant
// and text are independent: renaming a constant leaves the JSON as it was, while editing its text
// renames the member in the output.
struct AnalyticsEventKeys {
    static constexpr const char* ID = "id";
    static constexpr const char* USER_ID = "user_id";
    static constexpr const char* NAME = "name";
    static constexpr const char* TYPE = "type";
    static constexpr const char* CREATED_AT = "created_at";
    static constexpr const char* BUNDLE_ID = "bundle_id";
    static constexpr const char* APP_VERSION = "app_version";
    static constexpr const char* LOCALE = "locale";
    static constexpr const char* PQ_VERSION = "pq_version";
    static constexpr const char* SEGMENT_UUID = "segment_uuid";
    static constexpr const char* AB_TEST_UUID = "ab_test_uuid";
    static constexpr const char* COHORT_UUID = "cohort_uuid";
    static constexpr const char* VERSION_UUID = "version_uuid";
    // AnalyticsFormatUtils::ConvertDictionaryToJson spells "data", "cvars" and "context" as
    // literals of its own, so a change to the text of DATA, CUSTOM_VARIABLES or CONTEXT_VARIABLES
    // has to be made there as well.
    static constexpr const char* DATA = "data";
    static constexpr const char* CUSTOM_VARIABLES = "cvars";
    static constexpr const char* CONTEXT_VARIABLES = "context";
    static constexpr const char* CONNECTIVITY = "connectivity";
    static constexpr const char* PLATFORM = "platform";
    static constexpr const char* INSTALL_STORE = "install_store";
    static constexpr const char* MANUFACTURER = "manufacturer";
    static constexpr const char* MODEL = "model";
    static constexpr const char* OS_VERSION = "os_version";
    static constexpr const char* DEVELOPER_DEVICE_ID = "developer_device_id";
    static constexpr const char* ADVERTISING_ID = "advertising_id";
    static constexpr const char* LIMIT_AD_TRACKING = "limit_ad_tracking";
    static constexpr const char* SESSION_ID = "session_id";
    static constexpr const char* SESSION_LENGTH = "session_length";
    static constexpr const char* SESSION_COUNT = "session_count";
    static constexpr const char* MEDIATION = "mediation";
    static constexpr const char* IDFA_AUTHORIZATION_STATUS = "idfa_authorization_status";
    static constexpr const char* APP_OPEN_COUNT = "app_open_count";
    static constexpr const char* USER_GAME_COUNT = "user_game_count";
    static constexpr const char* SCREEN_RESOLUTION = "screen_resolution";
    // The text differs from the constant's name here, so searching the JSON for
    // "attribution_provider_name" finds nothing.
    static constexpr const char* ATTRIBUTION_PROVIDER_NAME = "attribution_platform";
    static constexpr const char* ATTRIBUTION_USER_ID = "attribution_user_id";
    static constexpr const char* ADS_CONSENT_GIVEN = "ads_consent_given";
    static constexpr const char* ANALYTICS_CONSENT_GIVEN = "analytics_consent_given";
    static constexpr const char* FIRST_APP_LAUNCH_DATE = "first_app_launch_date";
};
