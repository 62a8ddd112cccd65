// The save-conflict popup: the device's progress and the cloud's side by side (account id, chapter, save
// time), and the player keeps one of them. Keeping the device's changes nothing; taking the cloud's hands
// over to the settings service, which checks that copy like a loaded save, writes it and restarts the game
// on it (SettingManager::OnConfirmSyncCloudData). Either choice closes the popup.
//   PopupAccountArgs args = ...;   // target "Account"
//   PopupManager::Instance()->OnPopup(args);
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "meta/popups/popup_base.h"
#include "meta/popups/popup_events.h"

namespace engine {
class Text;
}

class PopupAccountArgs : public PopupArgs {
public:
    std::string localID;
    std::string cloudID;
    int localChapter = 0;
    int cloudChapter = 0;
    int localLevel = 0;
    int cloudLevel = 0;
    /// Already formatted for display.
    std::string localSaveTime;
    std::string cloudSaveTime;

    std::shared_ptr<PopupArgs> Clone() const override { return std::make_shared<PopupAccountArgs>(*this); }
};

class PopupAccount : public PopupBase {
public:
    /// The popup's name (its template is the popup prefix + this).
    static constexpr const char* kPopupName = "Account";

    static constexpr const char* TEXT_TITLE = "popup/account_title";
    static constexpr const char* TEXT_LOCAL = "popup/account_local";
    static constexpr const char* TEXT_CLOUD = "popup/account_cloud";
    /// The captions in front of the account id and the chapter number.
    static constexpr const char* TEXT_ID = "popup/account_id";
    static constexpr const char* TEXT_CHAPTER = "popup/account_chapter";
    static constexpr const char* TEXT_USE_LOCAL = "popup/account_use_local";
    static constexpr const char* TEXT_USE_CLOUD = "popup/account_use_cloud";
    static constexpr const char* kAll[] = {TEXT_TITLE,   TEXT_LOCAL,     TEXT_CLOUD,    TEXT_ID,
                                           TEXT_CHAPTER, TEXT_USE_LOCAL, TEXT_USE_CLOUD};

    engine::Ref<engine::Text> textLocalID;
    engine::Ref<engine::Text> textLocalChapter;
    engine::Ref<engine::Text> textLocalSaveTime;
    engine::Ref<engine::Text> textCloudID;
    engine::Ref<engine::Text> textCloudChapter;
    engine::Ref<engine::Text> textCloudSaveTime;

    /// Fills the six labels from a PopupAccountArgs: the captions with the ids and the chapter numbers, the
    /// save times as they are (the levels are not shown).
    void OnOpen(PopupArgs* args) override;
    /// Adopts the cloud copy through the settings service, then closes.
    void UseCloudData();
    /// Keeps the device's save, then closes.
    void UseLocalData();
};

/// The popup's template.
void BuildPopupAccount(engine::GameObject& root);
