#include "ui/shop/shop_system.h"

#include "core/events/event_manager.h"
#include "ui/shell/ui_main.h"

engine::Task<> ShopSystem::Init() { co_await UIMain::Require().CreateModeSubPage(kPageName, UIMain::kHomeMode); }

void ShopSystem::OnTab(ShopTab type) {
    ShopTabArgs args(type);
    EventManager::TriggerEvent(ShopEvents::EVENT_SHOP_TAB_UI, &args);
}

void ShopSystem::TriggerEvent() {
    // The player-action event arrives with the save triggers; until then a purchase has no one to tell.
}
