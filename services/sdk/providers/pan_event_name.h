// The publisher's named events; the name sent is the value's name.
#pragma once

enum class PanEventName {
    app_install = 0,
    app_open = 1,
    rs_config_status = 2,
    ab_test_assignment = 3,
    fs_shown = 4,
    fs_trigger = 5,
    fs_watched = 6,
    fs_click = 7,
    rv_shown = 8,
    rv_watched = 9,
    rv_click = 10,
    rv_trigger = 11,
    banner_shown = 12,
    banner_click = 13,
    ad_revenue = 14,
    iap = 15,
    game_start = 16,
    game_finish = 17,
    noads_click = 18,
    cp_impression = 19,
    cp_click = 20,
    cp_response_status = 21,
    performance_metrics = 22,
    item_transaction = 23,
    funnel = 24,
    attribution_changed = 25
};

/// The value's name ("game_start").
const char* PanEventNameText(PanEventName name);
