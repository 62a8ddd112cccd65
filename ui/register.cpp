#include "ui/register.h"

#include "core/acting/acting_system.h"
#include "core/acting/ui_acting.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "ui/afk/ui_afk.h"
#include "ui/audio/audio_control.h"
#include "ui/fx/ui_vfx.h"
#include "ui/input/input_control.h"
#include "ui/popups/message_manager.h"
#include "ui/popups/msg_dialogs.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_rate.h"
#include "ui/popups/ui_message.h"
#include "ui/popups/ui_popup.h"
#include "ui/rewards/ui_reward.h"
#include "ui/settings/setting_manager.h"
#include "ui/settings/ui_setting.h"
#include "ui/shell/ui_footer.h"
#include "ui/shell/ui_header.h"
#include "ui/shell/ui_landing.h"
#include "ui/shell/ui_main.h"
#include "ui/shell/ui_mode.h"
#include "ui/shop/shop_system.h"
#include "ui/shop/ui_shop.h"
#include "ui/tips/ui_tip.h"
#include "ui/transition/ui_transition.h"
#include "ui/unlock/ui_unlock.h"

namespace ui {

void RegisterTemplates() {
    engine::Templates::Register(AudioControl::kTemplateAddress, BuildAudioControl);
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

    // The unlock page of units and weathers.
    engine::Templates::Register(UIMain::PageAddress(UIUnlock::kPageName), BuildUIUnlock, /*ui=*/true);

    // The shop's page of the home carousel.
    engine::Templates::Register(UIMain::ModeSubPageAddress(UIMain::kHomeMode, ShopSystem::kPageName), BuildUIShop,
                                /*ui=*/true);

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

    // Rewards, tips, dialogs, popups and settings.
    engine::Templates::Register(UIMain::PageAddress(UIReward::kPageName), BuildUIReward, /*ui=*/true);
    engine::Templates::Register(UIReward::kSlotTemplate, BuildRewardViewSlot, /*ui=*/true);
    engine::Templates::Register(UITip::kTipTextTemplate, BuildUITipText, /*ui=*/true);
    engine::Templates::Register(MessageManager::kLoadingDialog, BuildMsgLoading, /*ui=*/true);
    engine::Templates::Register(MessageManager::kGenericDialog, BuildMsgGeneric, /*ui=*/true);
    engine::Templates::Register(MessageManager::kUpdateDialog, BuildMsgUpdate, /*ui=*/true);
    engine::Templates::Register(MessageManager::kWarningDialog, BuildMsgWarning, /*ui=*/true);
    engine::Templates::Register(MessageManager::kConfirmDialog, BuildMsgConfirm, /*ui=*/true);
    engine::Templates::Register(MessageManager::kTimeoutDialog, BuildMsgTimeout, /*ui=*/true);
    engine::Templates::Register(std::string(PopupManager::kPopupPrefix) + PopupManager::kRatePopup, BuildPopupRate,
                                /*ui=*/true);
    engine::Templates::Register(UIMain::PageAddress(SettingManager::kPageName), BuildUISetting, /*ui=*/true);

    // The screen effects' flying icon and battle coin.
    engine::Templates::Register(UIVFX::kIconTemplate, BuildUIVFXFlyIcon, /*ui=*/true);
    engine::Templates::Register(UIVFX::kCoinTemplate, BuildUIVFXBattleCoin, /*ui=*/true);
}

void AttachSceneLayers(UIMain& root) {
    auto attach = [&root](const char* layer, auto fn) {
        if (engine::Transform* t = root.Layer(layer))
            fn(*t);
        else
            engine::Log::Error("the UI root has no '{}' layer", layer);
    };
    attach(UIMain::kLayerPopup, [](engine::Transform& t) { AttachUIPopup(t); });
    attach(UIMain::kLayerMessage, [](engine::Transform& t) { AttachUIMessage(t); });
    attach(UIMain::kLayerTip, [](engine::Transform& t) { AttachUITip(t); });
    attach(UIMain::kLayerEffect, [](engine::Transform& t) { AttachUIVFX(t); });
}

}  // namespace ui
