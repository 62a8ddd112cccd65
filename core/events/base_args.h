// Root of every event payload. Payloads are created fresh for each trigger and belong to nobody once the
// handlers have returned.
#pragma once

class BaseArgs {
public:
    BaseArgs() = default;
    virtual ~BaseArgs();
    BaseArgs(const BaseArgs&) = default;
    BaseArgs& operator=(const BaseArgs&) = default;
};
