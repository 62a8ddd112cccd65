/*
 * Connects the meta features to the UI shell and the template registry. RegisterTemplates installs
 * the shell's hooks, then files each builder under the address its template is requested by;
 * AttachSceneLayers puts the popup, message, tip and effect components on the layers of a UI root.
 * The popup and message layers load by address, so a template has to be registered before a
 * request for it can show anything.
 */
#include "meta/register.h"

#include "core/data/item_data.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "meta/audio/audio_control.h"
#include "meta/audio/audio_helper.h"
#include "meta/fx/ui_vfx.h"
#include "meta/items/item_system.h"
#include "meta/popups/message_manager.h"
#include "meta/popups/msg_dialogs.h"
#include "meta/popups/popup_manager.h"
#include "meta/popups/ui_message.h"
#include "meta/popups/ui_popup.h"
#include "meta/rate/popup_rate.h"
#include "meta/rewards/ui_reward.h"
#include "meta/settings/setting_manager.h"
#include "meta/settings/ui_setting.h"
#include "meta/tips/tip_manager.h"
#include "meta/tips/ui_tip.h"
#include "ui/shell/header_control.h"
#include "ui/shell/ui_main.h"
#include "ui/widgets/button_feedback_handler.h"

namespace meta {

namespace {
// The UI shell's buttons and header reach the sound, tip and item services through these.
void InstallShellHooks() {
    ButtonFeedbackHandler::SetSfxPlayer([](std::string_view clip) { AudioHelper::PlaySFX(clip); });
    ButtonFeedbackHandler::SetTipShower([](const std::string& text) { TipManager::Show(text); });
    // The service is looked up at each call, so the header can ask before ItemSystem exists and
    // gets 0. Both returns must have the same type, or the lambda's result could not be deduced.
    HeaderControl::SetCoinCount([] {
        ItemSystem* items = ItemSystem::Instance();
        if (!items) {
            engine::Log::Warning("no ItemSystem: the header shows no coins");
            return 0;
        }
        return items->GetItemNum(ItemNames::COIN);
    });
}
}  // namespace

void RegisterTemplates() {
    InstallShellHooks();
    engine::Templates::Register(AudioControl::kTemplateAddress, BuildAudioControl);

    // Rewards, tips, dialogs, popups and settings.
    engine::Templates::Register(UIMain::PageAddress(UIReward::kPageName), BuildUIReward, /*ui=*/true);
    engine::Templates::Register(UIReward::kSlotTemplate, BuildRewardViewSlot, /*ui=*/true);
    engine::Templates::Register(UITip::kTipTextTemplate, BuildUITipText, /*ui=*/true);
    // The message layer passes a request's target straight to the asset lookup, so the dialogs are
    // registered under their bare names with no prefix.
    engine::Templates::Register(MessageManager::kLoadingDialog, BuildMsgLoading, /*ui=*/true);
    engine::Templates::Register(MessageManager::kGenericDialog, BuildMsgGeneric, /*ui=*/true);
    engine::Templates::Register(MessageManager::kUpdateDialog, BuildMsgUpdate, /*ui=*/true);
    engine::Templates::Register(MessageManager::kWarningDialog, BuildMsgWarning, /*ui=*/true);
    engine::Templates::Register(MessageManager::kConfirmDialog, BuildMsgConfirm, /*ui=*/true);
    engine::Templates::Register(MessageManager::kTimeoutDialog, BuildMsgTimeout, /*ui=*/true);
    // The same join UIPopup makes: "Popup" + "Rate" is "PopupRate". One side must be a
    // std::string, as two C strings cannot be added.
    engine::Templates::Register(std::string(PopupManager::kPopupPrefix) + PopupManager::kRatePopup, BuildPopupRate,
                                /*ui=*/true);
    engine::Templates::Register(UIMain::PageAddress(SettingManager::kPageName), BuildUISetting, /*ui=*/true);

    // The screen effects' flying icon and battle coin.
    engine::Templates::Register(UIVFX::kIconTemplate, BuildUIVFXFlyIcon, /*ui=*/true);
    engine::Templates::Register(UIVFX::kCoinTemplate, BuildUIVFXBattleCoin, /*ui=*/true);
}

// Call it once per UI root: AttachUIPopup and AttachUIMessage add a component without looking for
// an earlier one, and two of them would each answer every request.
void AttachSceneLayers(UIMain& root) {
    // A missing layer is logged and skipped, so the remaining ones are still attached.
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

}  // namespace meta
