// The settings page: the five switches (sound, music, notifications, haptics, analytics), support, the policy page, the
// progress view (cloud save and social account) and the language view, and the player's device id.
//   SettingManager::Instance()->Open();   // opens it through the page manager and refreshes it
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "meta/settings/setting_events.h"
#include "ui/shell/ui_base.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

/// A part of the page that shows or hides its own object.
class SettingView : public engine::Component {
public:
    SettingView() { wantsFrameCalls_ = false; }
    virtual void OnOpen() { gameObject().SetActive(true); }
    virtual void OnClose() { gameObject().SetActive(false); }
};

class SettingViewLanguage : public SettingView {
public:
    void OnLanguage(const std::string& code);
    void OnEN();
    void OnZHS();
    void OnZHT();
    void OnJA();
    void OnKO();
    void OnDE();
    void OnFR();
    void OnES();
    void OnPT();
    void OnIT();
    void OnNL();
    void OnRU();
    void OnTH();
};

class SettingViewPrivacy : public SettingView {
public:
    engine::Ref<engine::Button> btnConsentRevocation;

    /// Shows the view with the consent-revocation button hidden.
    void OnOpen() override;
    void OnPrivacy();
    void OnTerms();
    void OnDeleteProfile();
    /// Does nothing.
    void OnManagePrivacy();
};

class SettingViewProgress : public SettingView {
public:
    engine::Ref<engine::GameObject> objBtnFacebookLogin;
    engine::Ref<engine::GameObject> objBtnFacebookLogout;
    engine::Ref<engine::Button> btnUpload;

    /// Refreshes, then shows the view.
    void OnOpen() override;
    /// The social-account logout button when the account is linked, the login button otherwise.
    void Refresh();
    void OnLinkFacebook();
    void OnUnlinkFacebook();
    void OnUploadData();
    void OnDownloadData();
    void OnDelete();
    /// Do nothing.
    void OnLinkGoogle();
    void OnUnlinkGoogle();
    void OnApple();
};

class UISetting : public UIBase {
public:
    UISetting() { wantsFrameCalls_ = false; }

    /// Localization keys of the page's texts.
    static constexpr const char* TEXT_TITLE = "setting/title";
    static constexpr const char* TEXT_SOUND = "setting/sound";
    static constexpr const char* TEXT_MUSIC = "setting/music";
    static constexpr const char* TEXT_NOTIFICATION = "setting/notification";
    static constexpr const char* TEXT_HAPTIC = "setting/haptic";
    static constexpr const char* TEXT_ANALYTICS = "setting/analytics";
    static constexpr const char* TEXT_ON = "setting/on";
    static constexpr const char* TEXT_OFF = "setting/off";
    static constexpr const char* TEXT_SUPPORT = "setting/support";
    static constexpr const char* TEXT_PRIVACY = "setting/privacy";
    static constexpr const char* TEXT_TERMS = "setting/terms";
    static constexpr const char* TEXT_PROGRESS = "setting/progress";
    static constexpr const char* TEXT_LANGUAGE = "setting/language";
    static constexpr const char* TEXT_BACK = "setting/back";
    static constexpr const char* TEXT_DELETE_ACCOUNT = "setting/delete_account";
    static constexpr const char* TEXT_MANAGE_PRIVACY = "setting/manage_privacy";
    static constexpr const char* TEXT_CONSENT_REVOCATION = "setting/consent_revocation";
    static constexpr const char* TEXT_LINK_SOCIAL = "setting/link_social";
    static constexpr const char* TEXT_UNLINK_SOCIAL = "setting/unlink_social";
    static constexpr const char* TEXT_UPLOAD = "setting/upload";
    static constexpr const char* TEXT_DOWNLOAD = "setting/download";
    static constexpr const char* TEXT_DEVICE_ID = "setting/device_id";
    static constexpr const char* kAll[] = {TEXT_TITLE,
                                           TEXT_SOUND,
                                           TEXT_MUSIC,
                                           TEXT_NOTIFICATION,
                                           TEXT_HAPTIC,
                                           TEXT_ANALYTICS,
                                           TEXT_ON,
                                           TEXT_OFF,
                                           TEXT_SUPPORT,
                                           TEXT_PRIVACY,
                                           TEXT_TERMS,
                                           TEXT_PROGRESS,
                                           TEXT_LANGUAGE,
                                           TEXT_BACK,
                                           TEXT_DELETE_ACCOUNT,
                                           TEXT_MANAGE_PRIVACY,
                                           TEXT_CONSENT_REVOCATION,
                                           TEXT_LINK_SOCIAL,
                                           TEXT_UNLINK_SOCIAL,
                                           TEXT_UPLOAD,
                                           TEXT_DOWNLOAD,
                                           TEXT_DEVICE_ID};

    engine::Ref<engine::GameObject> objMainPage;
    engine::Ref<engine::GameObject> objSecondaryPage;
    engine::Ref<SettingViewPrivacy> viewPrivacy;
    engine::Ref<SettingViewProgress> viewProgress;
    engine::Ref<SettingViewLanguage> viewLanguage;
    engine::Ref<engine::GameObject> objSoundOn, objSoundOff;
    engine::Ref<engine::GameObject> objMusicOn, objMusicOff;
    engine::Ref<engine::GameObject> objNotiOn, objNotiOff;
    engine::Ref<engine::GameObject> objHapticOn, objHapticOff;
    engine::Ref<engine::GameObject> objAnalyticsOn, objAnalyticsOff;
    engine::Ref<engine::Text> textUDID;

    /// Hides the views, shows each off marker whose preference is off, writes the device id.
    void OnRefresh(SettingRefreshArgs* args);
    void OnCloseRequest(SettingRefreshArgs* args);

    // The page's buttons.
    void OnSound();
    void OnMusic();
    void OnNoti();
    void OnHaptic();
    void OnAnalytics();
    void OnSupport();
    void OnPrivacyPage();
    void OnOpenProgress();
    void OnOpenLanguage();
    /// Does nothing.
    void OnCopy();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void HideViews();
};

/// The settings page's template.
void BuildUISetting(engine::GameObject& root);
