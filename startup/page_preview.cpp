#include "startup/page_preview.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "startup/game_scene.h"
#include "ui/shell/footer_control.h"
#include "ui/shell/header_control.h"
#include "ui/shell/home_navigation.h"
#include "ui/shell/home_page_opener.h"
#include "ui/shell/mode_navigation.h"
#include "ui/shell/ui_main.h"
#include "ui/afk/ui_afk.h"

namespace game {

namespace {

// The pages that show only once a caller fills them, opened with sample contents.
engine::Task<> OpenFilledPreview(std::string name, bool overlay) {
    UIMain* ui = UIMain::Instance();
    engine::GameObject* page = co_await ui->OpenUI(name, overlay ? UIPageType::Overlay : UIPageType::Normal);
    if (!page) co_return;
    if (auto* afk = page->GetComponent<UIAfk>()) {
        AfkSlotMachineArgs args;
        args.listSelectIndex = {0, 1, 2};
        args.awardName = "item_coin";
        args.awardNum = 1500;
        afk->Show(args);
    }
}

}  // namespace

bool OpenPageByName(std::string_view name, bool overlay) {
    UIMain* ui = UIMain::Instance();
    if (!ui) {
        engine::Log::Error("no page manager: the page '{}' cannot open", name);
        return false;
    }
    if (name == UIMain::kHomeMode || name == UIMain::kBattleMode) {
        ui->OnModeUI(name);
        bool home = name == UIMain::kHomeMode;
        if (!home) ModeNavigation::OnOpenBattleModeUI(kBattleFirstSubPage);
        home ? HeaderControl::OnShow() : HeaderControl::OnHide();
        home ? FooterControl::OnShow() : FooterControl::OnHide();
        return true;
    }
    const auto& homePages = HomeNavigation::listModeHome;
    if (std::find(homePages.begin(), homePages.end(), name) != homePages.end()) {
        ui->OnModeUI(UIMain::kHomeMode);
        HeaderControl::OnShow();
        HomePageOpener::Open(name);
        return true;
    }
    if (!engine::Templates::Has(UIMain::PageAddress(name))) {
        engine::Log::Error("the game has no page '{}'", name);
        return false;
    }
    if (name == UIAfk::kPageName) {
        OpenFilledPreview(std::string(name), overlay).Forget();
        return true;
    }
    ui->OpenUI(name, overlay ? UIPageType::Overlay : UIPageType::Normal).Forget();
    return true;
}

}  // namespace game
