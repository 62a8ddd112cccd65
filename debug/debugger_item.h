// The item grant list: one button per row of the item table, in table order; a tap closes the list and the
// panel and grants exactly kGrant of that item, shown on the reward page.
#pragma once

#include <string>

#include "engine/core/game_object.h"

class DebuggerItemGroup : public engine::Component {
public:
    static constexpr int kGrant = 500;

    /// The parent of the buttons.
    engine::Ref<engine::GameObject> container;

    /// Shows the list and rebuilds its buttons from the item table.
    void Init();
    void OnClose();
    /// What an item button does.
    void OnItem(const std::string& itemName);
};

class DebuggerItem : public engine::Component {
public:
    engine::Ref<DebuggerItemGroup> itemGroup;
    void OnDebugOpenItemList() {
        if (itemGroup) itemGroup->Init();
    }
};
