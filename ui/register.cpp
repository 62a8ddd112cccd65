#include "ui/register.h"

#include "core/acting/acting_system.h"
#include "core/acting/ui_acting.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "ui/shell/ui_footer.h"
#include "ui/shell/ui_header.h"
#include "ui/shell/ui_landing.h"
#include "ui/shell/ui_main.h"
#include "ui/shell/ui_mode.h"
#include "ui/transition/ui_transition.h"

namespace ui {

void RegisterTemplates() {
    // The shell: the two mode pages, the bars, the loading page and the transition cover.
    engine::Templates::Register(UIMain::ModeAddress(UIMain::kHomeMode), BuildUIModeHome, /*ui=*/true);
    engine::Templates::Register(UIMain::ModeAddress(UIMain::kBattleMode), BuildUIModeBattle, /*ui=*/true);
    engine::Templates::Register(UIHeader::kTemplateAddress, BuildUIHeader, /*ui=*/true);
    engine::Templates::Register(UIFooter::kTemplateAddress, BuildUIFooter, /*ui=*/true);
    engine::Templates::Register(UIMain::PageAddress(UILanding::kPageName), BuildUILanding, /*ui=*/true);
    engine::Templates::Register(UIMain::PageAddress(UITransition::kPageName), BuildUITransition, /*ui=*/true);

    // The acting overlay (a static page of the page manager).
    engine::Templates::Register(UIMain::PageAddress(ActingSystem::kPageName), BuildUIActing, /*ui=*/true);
    ActingSystem::SetStaticPageCreator([](std::string name) -> engine::Task<engine::GameObject*> {
        UIMain* ui = UIMain::Instance();
        if (!ui) {
            engine::Log::Error("no page manager for the static page '{}'", name);
            co_return nullptr;
        }
        co_return co_await ui->CreateStaticPage(std::move(name));
    });
}

}  // namespace ui
