// The shop page's tabs and requests. Pressing a tab raises EVENT_SHOP_TAB_UI with that tab; the refresh
// request is declared for a purchase flow that does not exist yet, so nothing raises it.
//   ShopSystem::Instance()->OnTab(ShopTab::Pack);
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/data/shop_data.h"
#include "core/events/ui_args.h"

/// The page's four tabs.
enum class ShopTab { Chest = 0, Offer = 1, Pack = 2, TopUp = 3 };

struct ShopEvents {
    static constexpr const char* EVENT_SHOP_TAB_UI = "OnTabShopUI";
    static constexpr const char* EVENT_SHOP_REFRESH_UI = "OnRefreshShopUI";
};

class ShopTabArgs : public UIArgs {
public:
    ShopTabArgs() = default;
    explicit ShopTabArgs(ShopTab tab) : shopTab(tab) {}
    ShopTab shopTab = ShopTab::Chest;
};

/// The payload of the refresh request (no fields).
class ShopBlankArgs : public UIArgs {};

/// What the chest view shows: its rows (the normal chest first, the epic one second) and a callback.
struct ShopChestArgs {
    std::function<void()> callback;
    std::vector<std::shared_ptr<ShopData>> listChestArgs;
};
