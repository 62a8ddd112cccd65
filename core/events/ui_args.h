// Base of the payloads that open or refresh a page. The page manager runs `callbackClose` when the page
// that received the payload closes.
#pragma once

#include <functional>

#include "core/events/base_args.h"

class UIArgs : public BaseArgs {
public:
    UIArgs() = default;
    ~UIArgs() override;

    /// Run when the page that received this payload closes; may be empty.
    std::function<void()> callbackClose;
};
