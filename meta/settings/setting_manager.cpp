/*
 * Preferences are held as 1 or -1 in memory, written to Prefs on each toggle and pushed to the
 * page as an event carrying plain bools. Account deletion, cloud adoption and the language change
 * share one pattern: put the stored data in its final state first, then ask Game to restart, or
 * log that the change waits for the next start. A cloud copy passes through two calls,
 * ReceiveCloudCopy to check and hold it and OnConfirmSyncCloudData to make it the save. Questions
 * and notices to the player go through MessageManager, and without one the action that needed an
 * answer does not happen.
 */
#include "meta/settings/setting_manager.h"

#include <fmt/format.h>

#include <exception>

#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/flow/game.h"
#include "core/locale/localization.h"
#include "core/save/user_data_storage.h"
#include "core/settings/setting_keys.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/platform/encrypted_store.h"
#include "engine/platform/open_url.h"
#include "engine/platform/prefs.h"
#include "meta/audio/audio_control.h"
#include "meta/popups/message_manager.h"
#include "meta/settings/setting_events.h"
#include "ui/shell/ui_main.h"

namespace {
// `what` completes the log sentence, as in "no MessageManager: deleting the account is not asked".
// Callers must handle null.
MessageManager* Messages(const char* what) {
    MessageManager* messages = MessageManager::Instance();
    if (!messages) engine::Log::Warning("no MessageManager: {} is not asked", what);
    return messages;
}
}  // namespace

void SettingManager::Init() {
    isSoundOn = engine::Prefs::GetInt(SettingKeys::SOUND, 1);
    isMusicOn = engine::Prefs::GetInt(SettingKeys::MUSIC, 1);
    isNotiOn = engine::Prefs::GetInt(SettingKeys::NOTIFICATION, 1);
    isHapticOn = engine::Prefs::GetInt(SettingKeys::HAPTIC, 1);
    // Any stored value other than exactly 1 becomes -1, so consent needs an explicit yes and the
    // negation in Toggle always has a 1 or -1 to work on.
    isAnalyticsOn = engine::Prefs::GetInt(SettingKeys::ANALYTICS_CONSENT, -1) == 1 ? 1 : -1;
}

// `field` is a reference to the member itself, and it changes before Refresh, which reads the
// members. With sound at 1, the member and the stored value become -1 and the page receives
// isSoundOn = false.
void SettingManager::Toggle(int& field, const char* key, const char* what) {
    field = -field;
    engine::Log::Info("{} setting: {}", what, field);
    engine::Prefs::SetInt(key, field);
    Refresh();
}

void SettingManager::OnSound() {
    Toggle(isSoundOn, SettingKeys::SOUND, "sound");
    // The choice is already stored at this point, so a missing controller delays only the audible
    // effect.
    AudioControl* audio = AudioControl::Instance();
    if (!audio) {
        engine::Log::Warning("no audio controller: the sound setting applies from the next start");
        return;
    }
    isSoundOn == 1 ? audio->UnMuteSound() : audio->MuteSound();
}

void SettingManager::OnMusic() {
    Toggle(isMusicOn, SettingKeys::MUSIC, "music");
    AudioControl* audio = AudioControl::Instance();
    if (!audio) {
        engine::Log::Warning("no audio controller: the music setting applies from the next start");
        return;
    }
    isMusicOn == 1 ? audio->UnMuteMusic() : audio->MuteMusic();
}

void SettingManager::OnNoti() { Toggle(isNotiOn, SettingKeys::NOTIFICATION, "notification"); }

void SettingManager::OnHaptic() { Toggle(isHapticOn, SettingKeys::HAPTIC, "haptic"); }

void SettingManager::OnAnalytics() {
    Toggle(isAnalyticsOn, SettingKeys::ANALYTICS_CONSENT, "analytics");
    AnalyticsConsentArgs args;
    args.given = isAnalyticsOn == 1;
    // Consent is stored before listeners hear of it; one that throws here is logged and the new
    // setting stands.
    try {
        EventManager::TriggerEvent(SettingEvents::EVENT_SETTING_ANALYTICS_CONSENT, &args);
    } catch (const std::exception& ex) {
        engine::Log::Error("announcing the analytics consent failed: {}", ex.what());
    }
}

void SettingManager::Open() {
    engine::TaskOwnerScope scope(this);
    OpenRoutine().Forget();
}

engine::Task<> SettingManager::OpenRoutine() {
    UIMain* ui = UIMain::Instance();
    if (!ui) {
        engine::Log::Warning("no page manager: the settings page cannot open");
        co_return;
    }
    engine::GameObject* page = co_await ui->OpenUI(kPageName, UIPageType::Normal);
    // The refresh waits for OpenUI to finish, because the state travels as an event and a page
    // that does not exist yet could not receive it.
    if (page) Refresh();
}

void SettingManager::Close() {
    EventManager::TriggerEvent(SettingEvents::EVENT_SETTING_CLOSE_UI, SettingRefreshArgs{});
}

void SettingManager::Refresh() {
    SettingRefreshArgs args;
    const auto& save = GameData::userData;
    // Save, account and udid may each be missing; the page then gets an empty udid.
    if (save && save->userAccount && save->userAccount->udid) args.udid = *save->userAccount->udid;
    // The comparison with 1 matters: a bare conversion to bool would turn -1, which means off,
    // into true.
    args.isSoundOn = isSoundOn == 1;
    args.isMusicOn = isMusicOn == 1;
    args.isNotiOn = isNotiOn == 1;
    args.isHapticOn = isHapticOn == 1;
    args.isAnalyticsOn = isAnalyticsOn == 1;
    EventManager::TriggerEvent(SettingEvents::EVENT_SETTING_REFRESH_UI, &args);
}

void SettingManager::OnSupport() {
    const auto& save = GameData::userData;
    // Without a save or an account the subject carries player id 0.
    int userID = save && save->userAccount ? save->userAccount->userID : 0;
    std::string subject = kSupportSubjectPrefix + std::to_string(userID);
    std::string body = Localization::Get(TEXT_SUPPORT_BODY);
    // Subject and body are encoded separately, since a raw "&" or space in either would break the
    // query part of the mail link.
    std::string mail =
        fmt::format("mailto:{}?subject={}&body={}", kSupportAddress, EscapeURL(subject), EscapeURL(body));
    if (!engine::OpenURL(mail)) engine::Log::Warning("the support mail could not be opened");
}

void SettingManager::OnPrivacy() { engine::OpenURL(kPolicyAddress); }

void SettingManager::OnTerms() { engine::OpenURL(kPolicyAddress); }

std::string SettingManager::EscapeURL(std::string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Worst case: each byte grows to three characters.
    out.reserve(url.size() * 3);
    // The bytes must be unsigned: with a signed char, values above 127 would be negative and index
    // outside kHex.
    for (unsigned char c : url) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            // The high four bits come first, then the low four. A space is 0x20 and becomes "%20";
            // a two-byte UTF-8 letter such as C3 A9 becomes "%C3%A9".
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

void SettingManager::OnDeleteAccount() {
    // Without a MessageManager nobody can confirm, so nothing is deleted.
    if (MessageManager* messages = Messages("deleting the account"))
        messages->OnWarning(MSG_WARNING_DELETE_ACCOUNT, [] { DeleteAccountNow(); });
}

void SettingManager::DeleteAccountNow() {
    const auto& save = GameData::userData;
    // The id is read while the save is still there, for the log and for the listeners.
    int userID = save && save->userAccount ? save->userAccount->userID : 0;
    engine::Log::Info("account {} deleted by the player", userID);
    DeleteAccountArgs args;
    args.userID = userID;
    try {
        EventManager::TriggerEvent(SettingEvents::EVENT_SETTING_DELETE_ACCOUNT, &args);
    } catch (const std::exception& ex) {
        // Whatever a listener does, the player's deletion goes ahead.
        engine::Log::Error("announcing the account deletion failed: {}", ex.what());
    }
    // The device id and the login token go with the account: the keeper of the encrypted store erases it,
    // and without one its file is erased here.
    AccountDeletedArgs deleted;
    EventManager::TriggerEvent(SettingEvents::EVENT_ACCOUNT_DELETED, &deleted);
    // storeErased starts false and is still false if no listener erased the store, which makes the
    // deletion here the fallback.
    if (!deleted.storeErased) engine::EncryptedStore::EraseFile();
    // The save has to be gone before the restart, or the new run could load the deleted account
    // again.
    UserDataStorage::DeleteUserData();
    if (Game* game = Game::Instance())
        game->Restart();
    else
        engine::Log::Warning("no Game: the deleted account takes effect at the next start");
}

namespace {

/// `text` read as a save file is read at start-up; null (with the reason) when it is none.
std::shared_ptr<UserSaveData> ReadLikeTheSaveFile(std::string_view text, std::string& error) {
    // A text passes only if it parses and no section had to be reset; it is then merged with a
    // freshly initialised save. On refusal `error` holds the reason that RefuseCloudCopy logs.
    SaveParseResult parsed = UserDataStorage::FromJsonText(text);
    if (!parsed.data) {
        error = parsed.error.empty() ? "no save" : parsed.error;
        return nullptr;
    }
    // The device's own file keeps what it can of a damaged section, but a copy the player would trade their
    // progress for must be whole: the device's save is worth more than a copy with parts reset.
    if (!parsed.resetSections.empty()) {
        // Only the first damaged section is named, as one is enough to refuse the copy.
        error = "section " + parsed.resetSections.front().section + " cannot be read";
        return nullptr;
    }
    auto defaults = std::make_shared<UserSaveData>();
    defaults->Init();
    return GameData::MergeUserData(parsed.data, defaults);
}

void RefuseCloudCopy(const std::string& why) {
    engine::Log::Error("the cloud copy of the save is refused ({}); the device's save stays", why);
    if (MessageManager* messages = Messages("the refused cloud copy"))
        messages->OnGenericMessage(SettingManager::MSG_CLOUD_DAMAGED);
}

}  // namespace

bool SettingManager::ReceiveCloudCopy(std::string_view saveText) {
    std::string error;
    // The result is assigned before it is checked, so a refused text also drops a good copy that
    // was waiting from an earlier call. The running save is not touched here.
    cloudUserData = ReadLikeTheSaveFile(saveText, error);
    if (!cloudUserData) {
        RefuseCloudCopy(error);
        return false;
    }
    return true;
}

void SettingManager::OnConfirmSyncCloudData() {
    if (!cloudUserData) {
        engine::Log::Info("no cloud save to adopt");
        return;
    }
    // The copy is taken out of the member before anything can fail, so no later return leaves it
    // behind and a second confirmation finds nothing to adopt.
    std::shared_ptr<UserSaveData> copy = std::move(cloudUserData);
    cloudUserData.reset();
    std::string error;
    std::shared_ptr<UserSaveData> adopted;
    try {
        // Writing the copy to JSON and reading it back applies the same whole-save check to its
        // present content and yields a separate object. An exception on the way leaves `adopted`
        // null and ends in the refusal below.
        adopted = ReadLikeTheSaveFile(UserDataStorage::ToJsonText(*copy), error);
    } catch (const std::exception& ex) {
        error = ex.what();
    }
    if (!adopted) {
        RefuseCloudCopy(error);
        return;
    }
    // OnSave takes no argument, so the adopted save has to be in GameData::userData before the
    // call. `local` keeps the device's save alive for putting it back if writing fails.
    std::shared_ptr<UserSaveData> local = GameData::userData;
    GameData::userData = adopted;
    if (!GameData::OnSave()) {
        // The disk still holds the device's save: so must the running game.
        GameData::userData = local;
        RefuseCloudCopy("it could not be written");
        return;
    }
    engine::Log::Info("the cloud copy of the save was adopted; restarting to load it");
    if (Game* game = Game::Instance())
        game->Restart();
    else
        engine::Log::Warning("no Game: the adopted save is loaded at the next start");
}

void SettingManager::OnConfirmSyncLocalData() { engine::Log::Info("the device's save is kept"); }

// `action` goes only to the log; the player gets the same message whichever action was asked for.
void SettingManager::CloudUnavailable(const char* action) {
    MessageManager* messages = Messages(action);
    if (!messages) return;
    engine::Log::Info("{}: there is no cloud save", action);
    messages->OnLoading();
    messages->CloseLoading();
    messages->OnGenericMessage(MSG_CLOUD_UNAVAILABLE);
}

void SettingManager::OnUploadData(std::function<void()>) { CloudUnavailable("uploading the save"); }

void SettingManager::OnDownloadData() { CloudUnavailable("downloading the save"); }

void SettingManager::OnDownloadData(const std::string&, const std::string&) { CloudUnavailable("downloading a save"); }

void SettingManager::OnLinkFacebook(std::function<void()>) { CloudUnavailable("linking the social account"); }

void SettingManager::OnUnlinkFacebook(std::function<void()>) { CloudUnavailable("unlinking the social account"); }

void SettingManager::OnLanguage() {}

void SettingManager::OnCopyUserID() {}

void SettingManager::ChangeLanguage(const std::string& code) {
    MessageManager* messages = Messages("the language change");
    if (!messages) return;
    // `code` is captured by copy because the answer may come after this call has returned and the
    // caller's string is gone. The method is static, so the lambda needs no manager.
    messages->OnConfrim(MSG_CONFIRM_CHANGE_LANGUAGE, [code] {
        // The language is stored ahead of the restart, so the new run can read it.
        engine::Prefs::SetString(SettingKeys::LANGUAGE, code);
        engine::Log::Info("language set to '{}'; restarting", code);
        // The restart drops the save in memory: what the player did since the last save is kept.
        if (GameData::userData) GameData::OnSave();
        if (Game* game = Game::Instance())
            game->Restart();
        else
            engine::Log::Warning("no Game: the language applies from the next start");
    });
}
