#include "ui/register.h"

#include "engine/core/scene.h"
#include "ui/afk/ui_afk.h"
#include "ui/audio/audio_control.h"
#include "ui/input/input_control.h"
#include "ui/shell/ui_footer.h"
#include "ui/shell/ui_header.h"
#include "ui/shell/ui_landing.h"
#include "ui/shell/ui_main.h"
#include "ui/shell/ui_mode.h"
#include "ui/shop/shop_system.h"
#include "ui/shop/ui_shop.h"
#include "ui/transition/ui_transition.h"

namespace ui {

void RegisterTemplates() {
    engine::Templates::Register(AudioControl::kTemplateAddress,
                                [](engine::GameObject& root) { root.AddComponent<AudioControl>(); });
    engine::Templates::Register(InputControl::kTemplateAddress,
                                [](engine::GameObject& root) { root.AddComponent<InputControl>(); });

    // The shell: the two mode pages, the bars, the loading page and the transition cover.
    engine::Templates::Register(UIMain::ModeAddress(UIMain::kHomeMode), BuildUIModeHome, /*ui=*/true);
    engine::Templates::Register(UIMain::ModeAddress(UIMain::kBattleMode), BuildUIModeBattle, /*ui=*/true);
    engine::Templates::Register(UIHeader::kTemplateAddress, BuildUIHeader, /*ui=*/true);
    engine::Templates::Register(UIFooter::kTemplateAddress, BuildUIFooter, /*ui=*/true);
    engine::Templates::Register(UIMain::PageAddress(UILanding::kPageName), BuildUILanding, /*ui=*/true);
    engine::Templates::Register(UIMain::PageAddress(UITransition::kPageName), BuildUITransition, /*ui=*/true);

    // The idle slot machine's panel (nothing opens it yet).
    engine::Templates::Register(UIMain::PageAddress(UIAfk::kPageName), BuildUIAfk, /*ui=*/true);

    // The shop's page of the home carousel.
    engine::Templates::Register(UIMain::ModeSubPageAddress(UIMain::kHomeMode, ShopSystem::kPageName), BuildUIShop,
                                /*ui=*/true);
}

}  // namespace ui
