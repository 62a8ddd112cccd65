// The shop: a page of the home mode with four tabs (chests, offers, packs, top-ups) showing the rows of
// the shop table with their buy buttons. Only the rows paid with an advertisement sell something (OnAdRow):
// a rewarded video, or an ad ticket instead, and the row's reward once it was watched, saved at once; the
// other rows are paid and granted nowhere, Open and Refresh do nothing, and the tabs only raise their event.
//   co_await ShopSystem::Instance()->Init();          // start-up: creates the page, parked
//   ShopSystem::Instance()->OnTab(ShopTab::Offer);
#pragma once

#include <vector>

#include "core/base/singleton.h"
#include "core/data/reward_args.h"
#include "core/data/shop_data.h"
#include "engine/task/task.h"
#include "lobby/shop/shop_events.h"

class ShopSystem : public Singleton<ShopSystem> {
public:
    /// Name of the shop page (a home page) and of its footer tab.
    static constexpr const char* kPageName = "Shop";
    /// The localization key of its title (the footer tab's label).
    static constexpr const char* kTitleKey = "home/shop";
    /// Registers the page's footer tab (FooterTabs), before the footer is built.
    static void RegisterFooterTab();

    /// What one watched advertisement buys on the coin and the gem rows.
    static constexpr int kAdCoins = 100;
    static constexpr int kAdGems = 10;

    ShopSystem() { wantsFrameCalls_ = false; }

    /// Creates the shop as a sub-page of the home mode and waits for it.
    engine::Task<> Init();
    /// Raises EVENT_SHOP_TAB_UI with `type`.
    void OnTab(ShopTab type);
    /// What an advertisement row grants once its video was watched (or a ticket spent): coins or gems by
    /// its placement; nothing for a row that is not paid with an advertisement.
    static std::vector<RewardArgs> AdRewardOf(const ShopData& row);
    /// The buy button of a row paid with an advertisement: asks for the video (a ticket may replace it);
    /// when it was watched, grants AdRewardOf with the reward page and saves. No reward otherwise.
    void OnAdRow(const ShopData& row);
    /// Announces a bought item (the player action BuyItem). Nothing calls it: there is no purchase.
    void TriggerEvent();
    /// Does nothing (the lobby's shop button and the debug panel call it).
    void Open() {}
    /// Does nothing.
    void Refresh() {}
};
