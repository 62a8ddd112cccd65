// The data keys of the publisher's events.
#pragma once

// Names the entries that the publisher provider puts into an event's data dictionary, so its
// handlers share one spelling for each key. The text on the right is what gets sent: renaming a
// constant changes nothing in the reported data, while editing its text does. Some keys serve
// several events, such as LEVEL in game starts, game finishes and item transactions, so an edit
// reaches all of them.
struct PellarAnalyticsConstants {
    static constexpr const char* LEVEL = "level";
    static constexpr const char* GAME_COUNT = "game_count";
    static constexpr const char* BEST_SCORE = "best_score";
    static constexpr const char* GAME_ROUND_ID = "game_round_id";
    static constexpr const char* ORDINAL = "ordinal";
    static constexpr const char* LOOP = "loop";
    static constexpr const char* LEVEL_MOVES = "level_moves";
    static constexpr const char* ADDITIONAL_MOVES_GRANTED = "additional_moves_granted";
    static constexpr const char* GAME_LENGTH = "game_length";
    static constexpr const char* STATUS = "status";
    static constexpr const char* SCORE = "score";
    static constexpr const char* SOFT_CURRENCY_USED = "soft_currency_used";
    static constexpr const char* HARD_CURRENCY_USED = "hard_currency_used";
    static constexpr const char* EGPS_USED = "egps_used";
    static constexpr const char* EGPS_RV_USED = "egps_rv_used";
    static constexpr const char* GAME_END_REASON = "game_end_reason";
    // From here to OBJECTIVES_LEFT, the finish handler adds a key only when it has a value, so a
    // missing entry means "not given" and not zero.
    static constexpr const char* LEVEL_DEFINITION_ID = "level_definition_id";
    static constexpr const char* NB_STARS = "nb_stars";
    static constexpr const char* MOVES_USED = "moves_used";
    static constexpr const char* MOVES_LEFT = "moves_left";
    static constexpr const char* OBJECTIVES_LEFT = "objectives_left";
    // Its value is sent as text, not as a number.
    static constexpr const char* BATTERY_LEVEL = "battery_level";
    static constexpr const char* MEMORY_USAGE_PERCENTAGE = "memory_usage_percentage";
    static constexpr const char* BAD_FRAMES = "bad_frames";
    static constexpr const char* TERRIBLE_FRAMES = "terrible_frames";
    static constexpr const char* TOTAL_MEMORY_MBYTE = "total_memory_mbyte";
    // Holds the ad's tag in rewarded ad events, as FS_TYPE does for interstitials; OnAd is told
    // which of the two to use.
    static constexpr const char* RV_TYPE = "rv_type";
    static constexpr const char* FS_TYPE = "fs_type";
    static constexpr const char* AD_COUNT = "ad_count";
    static constexpr const char* NETWORK_NAME = "network_name";
    static constexpr const char* AD_LOADING_TIME = "ad_loading_time";
    static constexpr const char* ITEM = "item";
    static constexpr const char* ITEM_TYPE = "item_type";
    static constexpr const char* TRANSACTION_TYPE = "transaction_type";
    static constexpr const char* NB_UNITS = "nb_units";
    // Unit cost times number of units, left out when the product is not above zero.
    static constexpr const char* TOTAL_PRICE = "total_price";
    static constexpr const char* UNIT_COST = "unit_cost";
    static constexpr const char* BALANCE = "balance";
    static constexpr const char* CURRENCY_USED = "currency_used";
    static constexpr const char* IAP_LOCAL_CURRENCY = "iap_local_currency";
    static constexpr const char* PLACEMENT = "placement";
    static constexpr const char* SUB_PLACEMENT = "sub_placement";
    static constexpr const char* PLACEMENT_ID = "placement_id";

    // The frame-rate and memory keys are made of these parts: "fps_min", "memory_usage_mbyte_average".
    static constexpr const char* FPS = "fps";
    // Carries the unit in its name, since the provider converts the byte counts to megabytes
    // before sending.
    static constexpr const char* MEMORY_USAGE = "memory_usage_mbyte";
    static constexpr const char* MIN = "min";
    static constexpr const char* MAX = "max";
    static constexpr const char* AVERAGE = "average";
    static constexpr const char* SEPARATOR_SYMBOL = "_";
    // The joined keys are written out in full and not built from the parts above, so a change to
    // FPS, MIN or SEPARATOR_SYMBOL must be repeated here.
    static constexpr const char* FPS_MIN = "fps_min";
    static constexpr const char* FPS_MAX = "fps_max";
    static constexpr const char* FPS_AVERAGE = "fps_average";
    static constexpr const char* MEMORY_USAGE_MIN = "memory_usage_mbyte_min";
    static constexpr const char* MEMORY_USAGE_MAX = "memory_usage_mbyte_max";
    static constexpr const char* MEMORY_USAGE_AVERAGE = "memory_usage_mbyte_average";

    /// The text "game_end_reason" takes when a finish names no reason.
    static constexpr const char* DEFAULT_GAME_END_REASON = "none";
};
