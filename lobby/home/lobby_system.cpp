#include "lobby/home/lobby_system.h"

#include "ui/shell/footer_control.h"

engine::Task<> LobbySystem::Init() {
    // TODO(lobby): co_await UIMain::CreateModeSubPage(kPageName, UIMain::kHomeMode).
    co_return;
}

void LobbySystem::Open() {
    // TODO(lobby): HomeNavigation::OnOpen(kPageName) and the lobby's refresh.
    FooterControl::OnShow();
    FooterControl::OnSelect(kPageName);
}
