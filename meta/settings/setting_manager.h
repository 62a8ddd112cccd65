// The player's preferences (sound, music, notifications, haptics, analytics, language), kept in the stored settings,
// not in the save; the settings page and its actions: the support mail, the policy page, the language change
// (which restarts the game and keeps the save) and deleting the account (which deletes the game's stored
// settings and save and restarts into a new game).
//   SettingManager::Instance()->Open();
//   SettingManager::Instance()->OnSound();   // toggles, stores, mutes or unmutes at once
// A preference is on only when its stored value is exactly 1; toggling negates it (1 and -1 alternate).
// Analytics is off until the player switches it on (nothing is recorded before); switching it raises
// SettingEvents::EVENT_SETTING_ANALYTICS_CONSENT, which the analytics SDK follows at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/base/singleton.h"
#include "core/save/user_save_data.h"
#include "engine/task/task.h"

class SettingManager : public Singleton<SettingManager> {
public:
    /// The settings page's name.
    static constexpr const char* kPageName = "Setting";
    static constexpr const char* kSupportAddress = "support@battle-game.example";
    static constexpr const char* kSupportSubjectPrefix = "Battle Game support - player ";
    static constexpr const char* kPolicyAddress = "https://battle-game.example/privacy";
    /// The warning before an account is deleted.
    static constexpr const char* MSG_WARNING_DELETE_ACCOUNT = "msg/warning/delete_account";
    /// The question before the language changes.
    static constexpr const char* MSG_CONFIRM_CHANGE_LANGUAGE = "msg/confirm/change_language";
    /// Said when a cloud or social-account action is asked for: there is no cloud save yet.
    static constexpr const char* MSG_CLOUD_UNAVAILABLE = "msg/cloud_unavailable";
    /// Said when the other copy of the save cannot be read (or written here); the device's save stays.
    static constexpr const char* MSG_CLOUD_DAMAGED = "msg/cloud_damaged";
    /// The body of the support mail.
    static constexpr const char* TEXT_SUPPORT_BODY = "setting/support_body";

    SettingManager() { wantsFrameCalls_ = false; }

    int isSoundOn = 1;
    int isMusicOn = 1;
    int isNotiOn = 1;
    int isHapticOn = 1;
    /// The player's analytics consent: 1 agreed, -1 not (the start value: consent is never assumed).
    int isAnalyticsOn = -1;
    /// A cloud copy of the save waiting to be adopted (only ReceiveCloudCopy fills it; no cloud sync calls
    /// that yet).
    std::shared_ptr<UserSaveData> cloudUserData;

    /// Reads the stored preferences (1 when absent; analytics -1 when absent).
    void Init();
    /// Toggle one preference: negate, log, store, refresh the page; sound and music also (un)mute at once.
    void OnSound();
    void OnMusic();
    void OnNoti();
    void OnHaptic();
    /// Toggles the analytics consent, stores it and announces it (EVENT_SETTING_ANALYTICS_CONSENT).
    void OnAnalytics();
    /// Opens the settings page and refreshes it once it is there.
    void Open();
    /// Asks the settings page to close.
    void Close();
    /// Sends the current state to the settings page.
    void Refresh();
    /// The support mail, with the player's id in its subject.
    void OnSupport();
    /// The policy page (privacy and terms share it).
    void OnPrivacy();
    void OnTerms();
    /// `url` with every byte other than letters, digits and "-_.~" percent-encoded.
    static std::string EscapeURL(std::string_view url);
    /// Asks with a warning, then deletes the account (see the top of the file).
    void OnDeleteAccount();
    /// Takes the text of another copy of the save as the cloud copy, read like the save file at start-up
    /// (merged with a new game's defaults). A text that is no save is refused: the cloud copy is dropped,
    /// the player is told (MSG_CLOUD_DAMAGED) and false comes back.
    bool ReceiveCloudCopy(std::string_view saveText);
    /// Adopts the cloud copy: checks it once more the way a loaded save is read, makes it the save, writes
    /// it and restarts the game, so that everything holding save data is built from it. Nothing without a
    /// copy; a copy that cannot be read or written is refused with MSG_CLOUD_DAMAGED and the device's save
    /// stays as it was, in memory and on disk. The copy is used once either way.
    void OnConfirmSyncCloudData();
    /// Keeps the local save: changes nothing.
    void OnConfirmSyncLocalData();
    /// The cloud and social-account actions: there is no cloud save yet, so each says so (after a moment of
    /// the loading dialog) and its success callback does not run.
    void OnUploadData(std::function<void()> callbackSucceed);
    void OnDownloadData();
    void OnDownloadData(const std::string& entityID, const std::string& entityType);
    void OnLinkFacebook(std::function<void()> callbackSucceed);
    void OnUnlinkFacebook(std::function<void()> callbackSucceed);
    /// Do nothing.
    void OnLanguage();
    void OnCopyUserID();
    /// What the language view's choice does: asks to confirm, then stores `code` as the language, saves
    /// and restarts the game in it. Cancelling changes nothing.
    static void ChangeLanguage(const std::string& code);

    /// Announces the deletion (EVENT_SETTING_DELETE_ACCOUNT, so analytics records it and withdraws), deletes
    /// the stored settings and the save, then restarts (what a confirmed deletion does).
    static void DeleteAccountNow();

private:
    void Toggle(int& field, const char* key, const char* what);
    void CloudUnavailable(const char* action);
    engine::Task<> OpenRoutine();
};
