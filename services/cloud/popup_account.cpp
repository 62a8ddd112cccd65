#include "services/cloud/popup_account.h"

#include "core/locale/localization.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/settings/setting_manager.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_localization.h"

namespace {

void Show(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

std::string Captioned(const char* captionKey, const std::string& value) {
    return Localization::Get(captionKey) + " " + value;
}

}  // namespace

void PopupAccount::OnOpen(PopupArgs* args) {
    auto* account = dynamic_cast<PopupAccountArgs*>(args);
    if (!account) {
        engine::Log::Error("the save-conflict popup was opened without its two saves");
        return;
    }
    Show(textLocalID, Captioned(TEXT_ID, account->localID));
    Show(textCloudID, Captioned(TEXT_ID, account->cloudID));
    Show(textLocalChapter, Captioned(TEXT_CHAPTER, std::to_string(account->localChapter)));
    Show(textCloudChapter, Captioned(TEXT_CHAPTER, std::to_string(account->cloudChapter)));
    Show(textLocalSaveTime, account->localSaveTime);
    Show(textCloudSaveTime, account->cloudSaveTime);
}

void PopupAccount::UseCloudData() {
    if (isClosing()) return;
    // Closed first: adopting the copy restarts the game.
    OnClose();
    if (SettingManager* settings = SettingManager::Instance())
        settings->OnConfirmSyncCloudData();
    else
        engine::Log::Warning("no SettingManager: the cloud copy is not adopted");
}

void PopupAccount::UseLocalData() {
    if (isClosing()) return;
    if (SettingManager* settings = SettingManager::Instance())
        settings->OnConfirmSyncLocalData();
    else
        engine::Log::Warning("no SettingManager: the device's save stays as it is");
    OnClose();
}

// ---------------------------------------------------------------- template

namespace {

engine::Text& Line(engine::GameObject& column, const char* name, float y, int size, engine::Color color) {
    engine::GameObject& box = ui::Box(column, name, {0, y}, {400, 80});
    return ui::Label(box, "Text", "", size, engine::TextAnchor::MiddleCenter, color);
}

template <class Fn>
void Button(engine::GameObject& column, const char* name, const char* key, engine::Color color, Fn onClick) {
    engine::GameObject& go = ui::Box(column, name, {0, -250}, {400, 130});
    ui::Panel(go, "", color);
    engine::GameObject& label = ui::Box(go, "Label", {0, 0}, {380, 110});
    ui::LocalizedLabel(label, "Text", key, ui::theme::kFontEntry);
    ui::MakeButton(go).onClick.AddListener(onClick);
    go.AddComponent<ButtonFeedbackHandler>();
}

/// One side: its heading, the three labels and its button.
template <class Fn>
engine::GameObject& Column(engine::GameObject& window, const char* name, float x, const char* headingKey,
                           const char* buttonName, const char* buttonKey, engine::Color buttonColor, Fn onClick,
                           engine::Ref<engine::Text>& id, engine::Ref<engine::Text>& chapter,
                           engine::Ref<engine::Text>& saveTime) {
    engine::GameObject& column = ui::Box(window, name, {x, -40}, {440, 700});
    ui::Panel(column, "", ui::theme::kSlot);
    engine::GameObject& heading = ui::Box(column, "Heading", {0, 270}, {400, 90});
    ui::LocalizedLabel(heading, "Text", headingKey, ui::theme::kFontSubhead, engine::TextAnchor::MiddleCenter,
                       ui::theme::kWindowAccent);
    id = &Line(column, "TextID", 150, ui::theme::kFontEntry, ui::theme::kWindowText);
    chapter = &Line(column, "TextChapter", 50, ui::theme::kFontEntry, ui::theme::kWindowText);
    saveTime = &Line(column, "TextSaveTime", -50, ui::theme::kFontDetail, ui::theme::kWindowText);
    Button(column, buttonName, buttonKey, buttonColor, onClick);
    return column;
}

}  // namespace

void BuildPopupAccount(engine::GameObject& root) {
    ui::Stretch(root);
    ui::Panel(root, "", ui::theme::Alpha(ui::theme::kShade, 160), /*raycastTarget=*/true);
    auto& popup = root.AddComponent<PopupAccount>();
    engine::Ref<PopupAccount> self = &popup;
    auto call = [self](void (PopupAccount::*fn)()) {
        return [self, fn] {
            if (self) (self.get()->*fn)();
        };
    };

    engine::GameObject& window = engine::GameObject::CreateUI("Window", &root.transform());
    ui::Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 960});
    ui::Panel(window, "popup_panel", ui::theme::kWindow, /*raycastTarget=*/true);
    engine::GameObject& title = ui::Box(window, "Title", {0, 390}, {900, 110});
    ui::LocalizedLabel(title, "Text", PopupAccount::TEXT_TITLE, ui::theme::kFontSubtitle,
                       engine::TextAnchor::MiddleCenter, ui::theme::kWindowAccent);

    Column(window, "Local", -235, PopupAccount::TEXT_LOCAL, "BtnUseLocal", PopupAccount::TEXT_USE_LOCAL,
           ui::theme::kButtonConfirm, call(&PopupAccount::UseLocalData), popup.textLocalID, popup.textLocalChapter,
           popup.textLocalSaveTime);
    Column(window, "Cloud", 235, PopupAccount::TEXT_CLOUD, "BtnUseCloud", PopupAccount::TEXT_USE_CLOUD,
           ui::theme::kButtonNeutral, call(&PopupAccount::UseCloudData), popup.textCloudID, popup.textCloudChapter,
           popup.textCloudSaveTime);
}
