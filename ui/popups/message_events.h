// Dialog requests and their payload.
#pragma once

#include <functional>
#include <string>

#include "core/events/base_args.h"

struct MessageEvents {
    static constexpr const char* EVENT_MESSAGE_UI = "EVENT_MESSAGE_UI";
    /// Raised without a payload.
    static constexpr const char* EVENT_MESSAGE_CLOSE_LOADING_UI = "EVENT_MESSAGE_CLOSE_LOADING_UI";
};

class MessageArgs : public BaseArgs {
public:
    /// Run by the dialog's confirm button; may be empty.
    std::function<void()> onConfrim;
    /// The dialog text, already localized.
    std::string content;
    /// The dialog's template name.
    std::string target;
};
