// Every text the meta services show exists in English (the other languages fall back to it).
#include <gtest/gtest.h>

#include "core/locale/localization.h"
#include "engine/task/task.h"
#include "engine/time/frame_loop.h"
#include "meta/items/item_events.h"
#include "meta/popups/message_events.h"
#include "meta/popups/message_manager.h"
#include "meta/popups/msg_dialogs.h"
#include "meta/rate/popup_rate.h"
#include "meta/rewards/ui_reward.h"
#include "meta/settings/setting_manager.h"
#include "meta/settings/ui_setting.h"
#include "tests/support/harness.h"

namespace {

// Gathers the keys in one list, loads the English table into a freshly reset engine and looks each
// key up. It has no fixture, so it resets the engine itself at both ends.
TEST(MetaTexts, EnglishHasEveryKey) {
    engine::ResetEngine();
    engine::RunSync(Localization::Load("en"));
    // These keys are listed by hand, so a new text constant outside the kAll lists is covered only
    // once it is added here.
    std::vector<const char*> keys = {UIReward::TEXT_TITLE,
                                     UIReward::TEXT_CONTINUE,
                                     MessageManager::TEXT_DEFAULT,
                                     MessageManager::TEXT_IAP_FAILED,
                                     MessageManager::TEXT_SAVE_RECOVERED,
                                     MessageManager::TEXT_SAVE_NOT_SAVING,
                                     MsgTexts::LOADING,
                                     MsgTexts::OK,
                                     MsgTexts::CONFIRM,
                                     MsgTexts::CANCEL,
                                     MsgTexts::WARNING,
                                     MsgTexts::TIMEOUT,
                                     MsgTexts::RECONNECT,
                                     MsgTexts::CONTINUE,
                                     MsgTexts::UPDATE,
                                     MsgTexts::STORE,
                                     MessageLocKeys::MSG_LOC_UPDATE_VERSION_FORCED,
                                     MessageLocKeys::MSG_LOC_UPDATE_INVALID_APP,
                                     SettingManager::MSG_WARNING_DELETE_ACCOUNT,
                                     SettingManager::MSG_CONFIRM_CHANGE_LANGUAGE,
                                     SettingManager::MSG_CLOUD_UNAVAILABLE,
                                     SettingManager::TEXT_SUPPORT_BODY,
                                     PopupRate::TEXT_QUESTION,
                                     PopupRate::TEXT_RATE,
                                     PopupRate::TEXT_RATE_BUTTON,
                                     PopupRate::TEXT_FEEDBACK,
                                     PopupRate::TEXT_FEEDBACK_BUTTON};
    // The item and settings texts come from their own kAll lists, so a key added to either is
    // checked without a change here.
    keys.insert(keys.end(), std::begin(ItemTexts::kAll), std::end(ItemTexts::kAll));
    keys.insert(keys.end(), std::begin(UISetting::kAll), std::end(UISetting::kAll));
    // Find returns a null pointer for a missing key, so this tests presence and not wording.
    // EXPECT lets the loop go on after a miss, so one run names every absent key.
    for (const char* key : keys) EXPECT_NE(Localization::Find(key), nullptr) << key;
    // The engine's state is shared within the process, so the test resets it again before other
    // tests run.
    engine::ResetEngine();
}

}  // namespace
