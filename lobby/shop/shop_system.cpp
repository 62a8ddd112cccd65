#include "lobby/shop/shop_system.h"

#include "core/events/event_manager.h"
#include "core/save/player_action.h"
#include "ui/shell/footer_tabs.h"
#include "ui/shell/ui_main.h"

void ShopSystem::RegisterFooterTab() {
    FooterTab tab;
    tab.page = kPageName;
    tab.order = 10;
    tab.titleKey = kTitleKey;
    tab.icon = "icon_tab_shop";
    FooterTabs::Register(std::move(tab));
}

engine::Task<> ShopSystem::Init() { co_await UIMain::Require().CreateModeSubPage(kPageName, UIMain::kHomeMode); }

void ShopSystem::OnTab(ShopTab type) {
    ShopTabArgs args(type);
    EventManager::TriggerEvent(ShopEvents::EVENT_SHOP_TAB_UI, &args);
}

void ShopSystem::TriggerEvent() {
    PlayerActionArgs args;
    args.action = ActionType::BuyItem;
    EventManager::TriggerEvent(ActionEvents::EVENT_ON_ACTION, &args);
}
