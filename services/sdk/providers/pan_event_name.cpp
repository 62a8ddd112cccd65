/*
 * Turns an event's enum value into the text that is sent for it, by using the value as an index
 * into a table.
 */
#include "services/sdk/providers/pan_event_name.h"

const char* PanEventNameText(PanEventName name) {
    // The order must match the numbers in PanEventName: game_start is 16, so its text is the
    // seventeenth entry. A new event needs its text at the same position as its number, otherwise
    // later events are reported under the wrong name.
    static constexpr const char* kNames[] = {"app_install",
                                             "app_open",
                                             "rs_config_status",
                                             "ab_test_assignment",
                                             "fs_shown",
                                             "fs_trigger",
                                             "fs_watched",
                                             "fs_click",
                                             "rv_shown",
                                             "rv_watched",
                                             "rv_click",
                                             "rv_trigger",
                                             "banner_shown",
                                             "banner_click",
                                             "ad_revenue",
                                             "iap",
                                             "game_start",
                                             "game_finish",
                                             "noads_click",
                                             "cp_impression",
                                             "cp_click",
                                             "cp_response_status",
                                             "performance_metrics",
                                             "item_transaction",
                                             "funnel",
                                             "attribution_changed"};
    int i = static_cast<int>(name);
    // The bound comes from the table itself, so it grows with it. With 26 entries, 25 gives
    // "attribution_changed", while 26 or a negative value gives "unknown".
    return i >= 0 && i < static_cast<int>(sizeof kNames / sizeof kNames[0]) ? kNames[i] : "unknown";
}
