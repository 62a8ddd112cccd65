#include "lobby/home/lobby_system.h"

#include "engine/core/object.h"
#include "ui/shell/footer_control.h"
#include "ui/shell/home_navigation.h"
#include "ui/shell/home_page_opener.h"
#include "ui/shell/ui_main.h"

engine::Task<> LobbySystem::Init() {
    engine::Ref<LobbySystem> self = this;
    HomePageOpener::Register(kPageName, [self] {
        if (self) self->Open();
    });
    co_await UIMain::Require().CreateModeSubPage(kPageName, UIMain::kHomeMode);
}

void LobbySystem::Open() {
    HomeNavigation::OnOpen(kPageName);
    // TODO(lobby): the lobby's Refresh.
    FooterControl::OnShow();
    FooterControl::OnSelect(kPageName);
}
