// Events of the footer bar and their payload.
#pragma once

#include <string>

#include "core/events/base_args.h"

// Keys shared by FooterControl, which raises them, and the bar, which listens. FooterControl sends
// a FooterArgs object with the select event only.
struct FooterEvents {
    static constexpr const char* EVENT_SHOW_FOOTER_UI = "EVENT_SHOW_FOOTER_UI";
    static constexpr const char* EVENT_HIDE_FOOTER_UI = "EVENT_HIDE_FOOTER_UI";
    static constexpr const char* EVENT_ON_SELECT_FOOTER_UI = "EVENT_ON_SELECT_FOOTER_UI";
    static constexpr const char* EVENT_ON_LOCK_PLAY_FOOTER_UI = "EVENT_ON_LOCK_PLAY_FOOTER_UI";
    static constexpr const char* EVENT_ON_UNLOCK_PLAY_FOOTER_UI = "EVENT_ON_UNLOCK_PLAY_FOOTER_UI";
    static constexpr const char* EVENT_ON_TICK_FOOTER_UI = "EVENT_ON_TICK_FOOTER_UI";
    static constexpr const char* EVENT_ON_REFRESH_FOOTER_UI = "EVENT_ON_REFRESH_FOOTER_UI";
};

// Listeners of the other footer events are typed with this class too but get a null pointer, so a
// handler must test it before reading tabName.
class FooterArgs : public BaseArgs {
public:
    /// A home page name.
    std::string tabName;
};
