#include "lobby/cards/card_system.h"

engine::Task<> CardSystem::Init() {
    // TODO(cards): co_await UIMain::CreateModeSubPage(card page name, UIMain::kHomeMode).
    co_return;
}
