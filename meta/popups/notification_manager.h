// Local notifications: a record of one and the service that would schedule them. Nothing builds a
// notification yet; the service has no operations.
#pragma once

#include <chrono>
#include <string>

#include "core/base/singleton.h"

struct NotificationData {
    std::string title;
    std::string content;
    std::chrono::sys_seconds fireTime{};
};

class NotificationManager : public Singleton<NotificationManager> {
public:
    NotificationManager() { wantsFrameCalls_ = false; }
};
