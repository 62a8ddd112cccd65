// Popup requests and their payloads.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/events/base_args.h"

struct PopupEvents {
    static constexpr const char* EVENT_POPUP_UI = "OnPopupUI";
    /// Raised with an empty PopupArgs.
    static constexpr const char* EVENT_CLOSE_ALL_POPUP_UI = "OnCloseAllPopupUI";
};

class PopupArgs : public BaseArgs {
public:
    /// The popup's name.
    std::string target;

    /// A copy of the same kind (the popup is made after the request's handlers have returned).
    virtual std::shared_ptr<PopupArgs> Clone() const { return std::make_shared<PopupArgs>(*this); }
};

/// A popup offering to watch an advertisement or to spend an ad-skip ticket. The popup runs exactly one of
/// the three: the player's choice, or `onCancel` when it closes (or goes away) without one.
class PopupAdTicketArgs : public PopupArgs {
public:
    std::function<void()> onAd;
    std::function<void()> onTicket;
    std::function<void()> onCancel;

    std::shared_ptr<PopupArgs> Clone() const override { return std::make_shared<PopupAdTicketArgs>(*this); }
};
