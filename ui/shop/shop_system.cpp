#include "ui/shop/shop_system.h"

engine::Task<> ShopSystem::Init() {
    // TODO(shop): co_await UIMain::CreateModeSubPage(shop page name, UIMain::kHomeMode).
    co_return;
}
