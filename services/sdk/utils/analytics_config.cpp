/*
 * Turns the sending settings into a log line and the comma-separated event names into a list.
 */
#include "services/sdk/utils/analytics_config.h"

#include <fmt/format.h>

std::string AnalyticsConfig::ToString() const {
    return fmt::format("waitIntervalSeconds={} maxNumberOfEventsPerFile={} enabledEvents=[{}] sessionIdRenewal={} s",
                       GetSenderWaitIntervalSeconds(), GetMaxNumberOfEventsPerFile(), enabledEvents,
                       SessionIdRenewalIntervalInSeconds());
}

std::vector<std::string> AnalyticsConfig::EnabledEvents() const {
    std::vector<std::string> names;
    std::string current;
    // Trims spaces and tabs at both ends and skips a name that is blank: " a, ,b" gives "a" and
    // "b".
    auto flush = [&] {
        size_t b = current.find_first_not_of(" \t");
        size_t e = current.find_last_not_of(" \t");
        if (b != std::string::npos) names.push_back(current.substr(b, e - b + 1));
        current.clear();
    };
    for (char c : enabledEvents) {
        if (c == ',')
            flush();
        else
            current += c;
    }
    // The last name has no comma after it, so it is added here.
    flush();
    return names;
}
