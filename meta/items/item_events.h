// The items' event key and payload, and the small records callers hand to the inventory.
#pragma once

#include <string>
#include <vector>

#include "core/events/base_args.h"

struct ItemEvents {
    /// Declared for features that want to hear item changes; nothing raises it yet.
    static constexpr const char* EVENT_ON_ITEM_CHANGED = "OnEventItemChanged";
};

class ItemChangedArgs : public BaseArgs {
public:
    std::vector<std::string> listItem;
    std::vector<int> listItemChangeValue;
};

/// One cost of a spend of several items.
struct ItemUsageArgs {
    std::string itemName;
    int costNum = 0;
};

/// An item with a count.
struct ItemArgs {
    std::string itemName;
    int num = 0;
};

/// The localization keys of the inventory's tips.
struct ItemTexts {
    /// A spend of several items that the player cannot afford.
    static constexpr const char* TIP_LACK_ITEM = "tip/lack_item";
    /// A spend of one item the player does not have enough of.
    static constexpr const char* TIP_NOT_ENOUGH = "tip/not_enough_item";
    /// A spend of an item the game does not know.
    static constexpr const char* TIP_NO_SUCH_ITEM = "tip/no_such_item";

    static constexpr const char* kAll[] = {TIP_LACK_ITEM, TIP_NOT_ENOUGH, TIP_NO_SUCH_ITEM};
};
