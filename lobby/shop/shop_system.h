// The shop: a page of the home mode with four tabs (chests, offers, packs, top-ups) showing the rows of
// the shop table with their buy buttons. It is a shell: no purchase is paid or granted anywhere, Open and
// Refresh do nothing, and the tabs only raise their event.
//   co_await ShopSystem::Instance()->Init();          // start-up: creates the page, parked
//   ShopSystem::Instance()->OnTab(ShopTab::Offer);
#pragma once

#include "core/base/singleton.h"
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

    ShopSystem() { wantsFrameCalls_ = false; }

    /// Creates the shop as a sub-page of the home mode and waits for it.
    engine::Task<> Init();
    /// Raises EVENT_SHOP_TAB_UI with `type`.
    void OnTab(ShopTab type);
    /// Announces a bought item (the player action BuyItem). Nothing calls it: there is no purchase.
    void TriggerEvent();
    /// Does nothing (the lobby's shop button and the debug panel call it).
    void Open() {}
    /// Does nothing.
    void Refresh() {}
};
