/*
 * Answers two small questions about the records: whether a custom event names a provider, and what
 * text stands for an item type.
 */
#include "services/sdk/hub/analytics_parameters.h"

#include <algorithm>

bool CustomEventParameters::IsFor(BriskQuill::AnalyticsProvider provider) const {
    // An empty list gives false for each provider.
    return std::find(analyticsProviders.begin(), analyticsProviders.end(), provider) != analyticsProviders.end();
}

const char* ItemTransactionParameters::ItemTypeName(ItemType type) {
    switch (type) {
        case ItemType::soft_currency:
            return "soft_currency";
        case ItemType::hard_currency:
            return "hard_currency";
        case ItemType::consumable:
            return "consumable";
        case ItemType::persistent:
            return "persistent";
        case ItemType::other:
            return "other";
        case ItemType::unknown:
            return "unknown";
    }
    // Reached by a value outside the enumerators, such as a cast 9.
    return "unknown";
}
