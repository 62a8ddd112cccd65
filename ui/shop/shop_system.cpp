#include "ui/shop/shop_system.h"

#include "ui/shell/ui_main.h"

engine::Task<> ShopSystem::Init() { co_await UIMain::Require().CreateModeSubPage(kPageName, UIMain::kHomeMode); }
