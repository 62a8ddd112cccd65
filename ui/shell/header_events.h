// Events of the header bar and their payloads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/events/base_args.h"

// Senders and listeners must use the same constant, since the key is what connects them.
struct HeaderEvents {
    // The text differs from the constant's name, so a key typed by hand from the name would not
    // match.
    static constexpr const char* EVENT_HEADER_UPDATE_CURRENCY_UI = "EVENT_UPDATE_CURRENCY_UI";
    static constexpr const char* EVENT_HEADER_SHOW_UI = "EVENT_HEADER_SHOW_UI";
    static constexpr const char* EVENT_HEADER_HIDE_UI = "EVENT_HEADER_HIDE_UI";
    static constexpr const char* EVENT_HEADER_INIT_UI = "EVENT_HEADER_INIT_UI";
    static constexpr const char* EVENT_HEADER_INIT_PROFILE_UI = "EVENT_HEADER_INIT_PROFILE_UI";
    static constexpr const char* EVENT_HEADER_SHOW_HIDE_HUB_UI = "EVENT_HEADER_SHOW_HIDE_HUB_UI";
};

// Carries no data; the type only marks the init event.
class HeaderInitArgs : public BaseArgs {};

class HeaderCurrencyArgs : public BaseArgs {
public:
    bool isPlayAnimation = false;
    /// An item id.
    std::string currencyName;
    // HeaderControl::Init sends 0 here and the player's coins in endValue.
    int startValue = 0;
    int endValue = 0;
};

// Also the payload of the show and hide events, which HeaderControl raises with the list left
// absent.
class HeaderHubArgs : public BaseArgs {
public:
    /// Hub names to hide; absent shows every hub.
    std::optional<std::vector<std::string>> listHideHub;
};
