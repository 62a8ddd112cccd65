// Dialog requests and their payloads.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/events/base_args.h"

struct MessageEvents {
    static constexpr const char* EVENT_MESSAGE_UI = "EVENT_MESSAGE_UI";
    /// Raised without a payload.
    static constexpr const char* EVENT_MESSAGE_CLOSE_LOADING_UI = "EVENT_MESSAGE_CLOSE_LOADING_UI";
};

/// The keys the version check hands to the update dialog.
struct MessageLocKeys {
    static constexpr const char* MSG_LOC_UPDATE_VERSION_FORCED = "msg/msg_update/msg_update_version_froced";
    static constexpr const char* MSG_LOC_UPDATE_INVALID_APP = "msg/msg_update/msg_update_invalid_app";
};

class MessageArgs : public BaseArgs {
public:
    /// Run by the dialog's confirm button; may be empty.
    std::function<void()> onConfrim;
    /// The dialog text, already localized.
    std::string content;
    /// The dialog's template name.
    std::string target;

    /// A copy of the same kind (the dialog is made after the request's handlers have returned).
    virtual std::shared_ptr<MessageArgs> Clone() const { return std::make_shared<MessageArgs>(*this); }
};

class MessageUpdateArgs : public MessageArgs {
public:
    std::string currentVersion;
    std::string targetVersion;

    std::shared_ptr<MessageArgs> Clone() const override { return std::make_shared<MessageUpdateArgs>(*this); }
};
