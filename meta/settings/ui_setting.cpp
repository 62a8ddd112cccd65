/*
 * Builds the settings page as a tree of UI objects and routes its clicks. BuildUISetting creates
 * the window, the switch rows and the overlay views, and stores references to the parts that later
 * change in the page and view components. Most clicks are passed on to SettingManager, which the
 * page does not wait for: the off markers and the device id are rewritten in OnRefresh, when the
 * refresh event arrives. Awake subscribes to that event and to the close event, and OnDestroy must
 * undo both. Views are opened over the window by their own OnOpen and hidden again by Back or by
 * the next refresh.
 */
#include "meta/settings/ui_setting.h"

#include <utility>

#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/locale/loc_keys.h"
#include "core/locale/localization.h"
#include "engine/core/log.h"
#include "engine/platform/open_url.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/settings/setting_manager.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_localization.h"

namespace {
// Gives the manager, or logs a warning and returns null. Callers test the result, so a click
// without a manager ends in the log line and no action.
SettingManager* Manager() {
    SettingManager* settings = SettingManager::Instance();
    if (!settings) engine::Log::Warning("no SettingManager: the settings button does nothing");
    return settings;
}
}  // namespace

// ---------------------------------------------------------------- views

void SettingViewLanguage::OnLanguage(const std::string& code) { SettingManager::ChangeLanguage(code); }
// The handlers from here to OnTH differ only in the LocKeys code they hand to OnLanguage. That
// calls a static method, so a language change does not go through Manager() or its null check.
void SettingViewLanguage::OnEN() { OnLanguage(LocKeys::LANGUAGE_EN); }
void SettingViewLanguage::OnZHS() { OnLanguage(LocKeys::LANGUAGE_ZHS); }
void SettingViewLanguage::OnZHT() { OnLanguage(LocKeys::LANGUAGE_ZHT); }
void SettingViewLanguage::OnJA() { OnLanguage(LocKeys::LANGUAGE_JA); }
void SettingViewLanguage::OnKO() { OnLanguage(LocKeys::LANGUAGE_KO); }
void SettingViewLanguage::OnDE() { OnLanguage(LocKeys::LANGUAGE_DE); }
void SettingViewLanguage::OnFR() { OnLanguage(LocKeys::LANGUAGE_FR); }
void SettingViewLanguage::OnES() { OnLanguage(LocKeys::LANGUAGE_ES); }
void SettingViewLanguage::OnPT() { OnLanguage(LocKeys::LANGUAGE_PT); }
void SettingViewLanguage::OnIT() { OnLanguage(LocKeys::LANGUAGE_IT); }
void SettingViewLanguage::OnNL() { OnLanguage(LocKeys::LANGUAGE_NL); }
void SettingViewLanguage::OnRU() { OnLanguage(LocKeys::LANGUAGE_RU); }
void SettingViewLanguage::OnTH() { OnLanguage(LocKeys::LANGUAGE_TH); }

void SettingViewPrivacy::OnOpen() {
    // Hidden before the base class activates the view, so the button is already off when the view
    // appears.
    if (btnConsentRevocation) btnConsentRevocation->gameObject().SetActive(false);
    SettingView::OnOpen();
}
void SettingViewPrivacy::OnPrivacy() {
    if (auto* m = Manager()) m->OnPrivacy();
}
void SettingViewPrivacy::OnTerms() {
    if (auto* m = Manager()) m->OnTerms();
}
void SettingViewPrivacy::OnDeleteProfile() {
    if (auto* m = Manager()) m->OnDeleteAccount();
}
void SettingViewPrivacy::OnManagePrivacy() {}

void SettingViewProgress::OnOpen() {
    // Runs before the view is shown, so the right one of the two account buttons is up from the
    // start. They share one position, and showing the view first could leave both active there.
    Refresh();
    SettingView::OnOpen();
}

// Reads the link state from the save at each call and keeps no copy of it. A missing save or a
// missing account counts as not linked, so the login button is shown.
void SettingViewProgress::Refresh() {
    const auto& save = GameData::userData;
    bool linked = save && save->userAccount && save->userAccount->isLinkFacebook;
    if (objBtnFacebookLogout) objBtnFacebookLogout->SetActive(linked);
    if (objBtnFacebookLogin) objBtnFacebookLogin->SetActive(!linked);
}

void SettingViewProgress::OnLinkFacebook() {
    // The callback captures a Ref instead of `this` and tests it when it runs, not at the click,
    // since the view may be gone by the time the manager calls back.
    engine::Ref<SettingViewProgress> self = this;
    if (auto* m = Manager())
        m->OnLinkFacebook([self] {
            if (self) self->Refresh();
        });
}

void SettingViewProgress::OnUnlinkFacebook() {
    // Same pattern as OnLinkFacebook: after the unlink callback, Refresh reads the save again and
    // swaps the two buttons.
    engine::Ref<SettingViewProgress> self = this;
    if (auto* m = Manager())
        m->OnUnlinkFacebook([self] {
            if (self) self->Refresh();
        });
}

void SettingViewProgress::OnUploadData() {
    // Only the button is captured, since the callback needs nothing else of the view. It hides the
    // upload button when the manager calls back, not at the click; Refresh handles just the
    // account pair and does not show it again.
    engine::Ref<engine::Button> upload = btnUpload;
    if (auto* m = Manager())
        m->OnUploadData([upload] {
            if (upload) upload->gameObject().SetActive(false);
        });
}

void SettingViewProgress::OnDownloadData() {
    if (auto* m = Manager()) m->OnDownloadData();
}
void SettingViewProgress::OnDelete() {
    if (auto* m = Manager()) m->OnDeleteAccount();
}
void SettingViewProgress::OnLinkGoogle() {}
void SettingViewProgress::OnUnlinkGoogle() {}
void SettingViewProgress::OnApple() {}

// ---------------------------------------------------------------- page

void UISetting::Awake() {
    // The secondary page holds the support, policy, progress and language buttons and stays
    // visible with the main page; the views are what start hidden.
    if (objSecondaryPage) objSecondaryPage->SetActive(true);
    HideViews();
    // Both subscriptions are made with this object and a member function, so they must end before
    // the object does; OnDestroy repeats the same event, object and method for each.
    EventManager::StartListening<SettingRefreshArgs>(SettingEvents::EVENT_SETTING_REFRESH_UI, this,
                                                     &UISetting::OnRefresh);
    EventManager::StartListening<SettingRefreshArgs>(SettingEvents::EVENT_SETTING_CLOSE_UI, this,
                                                     &UISetting::OnCloseRequest);
}

// Mirrors Awake: a listener added there needs its counterpart here, or the event could still call
// into a destroyed page.
void UISetting::OnDestroy() {
    EventManager::StopListening<SettingRefreshArgs>(SettingEvents::EVENT_SETTING_REFRESH_UI, this,
                                                    &UISetting::OnRefresh);
    EventManager::StopListening<SettingRefreshArgs>(SettingEvents::EVENT_SETTING_CLOSE_UI, this,
                                                    &UISetting::OnCloseRequest);
}

// Calls OnClose on each view that is set. Closing a view that is already hidden just sets it
// inactive again, so this can run at any time.
void UISetting::HideViews() {
    if (viewPrivacy) viewPrivacy->OnClose();
    if (viewProgress) viewProgress->OnClose();
    if (viewLanguage) viewLanguage->OnClose();
}

// Null args leave the page as it is. Otherwise a refresh also closes whichever view is open, so
// one that arrives while the player is in the language view returns them to the main page.
void UISetting::OnRefresh(SettingRefreshArgs* args) {
    if (!args) return;
    HideViews();
    // Only the off marker is switched, because it lies over the on marker. With isSoundOn false it
    // gets SetActive(true) and covers "on"; with true it is hidden and "on" shows through.
    auto mark = [](const engine::Ref<engine::GameObject>& off, bool on) {
        if (off) off->SetActive(!on);
    };
    mark(objSoundOff, args->isSoundOn);
    mark(objMusicOff, args->isMusicOn);
    mark(objNotiOff, args->isNotiOn);
    mark(objHapticOff, args->isHapticOn);
    mark(objAnalyticsOff, args->isAnalyticsOn);
    // An empty id is shown as "-", so the line never ends in a bare label.
    if (textUDID) textUDID->SetText(Localization::Get(TEXT_DEVICE_ID) + " " + (args->udid.empty() ? "-" : args->udid));
}

// The arguments are ignored and may be null; the arrival of the event is the whole request.
void UISetting::OnCloseRequest(SettingRefreshArgs*) { CloseUI(); }

// The switch handlers do not touch their markers. They report the click to the manager, and the
// picture changes when OnRefresh receives the resulting values, so the page keeps no preference
// state of its own.
void UISetting::OnSound() {
    if (auto* m = Manager()) m->OnSound();
}
void UISetting::OnMusic() {
    if (auto* m = Manager()) m->OnMusic();
}
void UISetting::OnNoti() {
    if (auto* m = Manager()) m->OnNoti();
}
void UISetting::OnHaptic() {
    if (auto* m = Manager()) m->OnHaptic();
}
void UISetting::OnAnalytics() {
    if (auto* m = Manager()) m->OnAnalytics();
}
void UISetting::OnSupport() {
    if (auto* m = Manager()) m->OnSupport();
}
// Uses a static address, so it works without a manager instance.
void UISetting::OnPrivacyPage() { engine::OpenURL(SettingManager::kPolicyAddress); }
// OnOpen is virtual: for this view it refreshes the account buttons before showing them.
void UISetting::OnOpenProgress() {
    if (viewProgress) viewProgress->OnOpen();
}
void UISetting::OnOpenLanguage() {
    if (viewLanguage) viewLanguage->OnOpen();
}
void UISetting::OnCopy() {}

// ---------------------------------------------------------------- template

namespace {

// Fill and text colour of the off marker in SwitchRow.
constexpr engine::Color kOff = engine::Color::FromBytes(96, 100, 116);
constexpr engine::Color kOffText = engine::Color::FromBytes(200, 204, 214);

// Turns an object and one of its member functions into a click handler. The handler holds a Ref
// and tests it at each click, so a click after the target is gone does nothing. T is deduced from
// both arguments and must agree; for a method declared in a base class, name the base explicitly,
// as in Call<SettingView>(view, &SettingView::OnClose).
template <class T>
std::function<void()> Call(T& target, void (T::*fn)()) {
    engine::Ref<T> ref = &target;
    return [ref, fn] {
        if (ref) (ref.get()->*fn)();
    };
}

/// A button placed from the top centre of `parent`, with a localized label.
engine::GameObject& Button(engine::GameObject& parent, const char* name, const char* key, engine::Vec2 pos,
                           engine::Vec2 size, engine::Color color, std::function<void()> onClick,
                           UISfxType sfx = UISfxType::Generic) {
    engine::GameObject& go = engine::GameObject::CreateUI(name, &parent.transform());
    // The position counts from the parent's top centre, so y values are negative and grow
    // downwards: y = -930 puts the top edge 930 units below the parent's top.
    ui::Place(go, {0.5f, 1}, {0.5f, 1}, pos, size);
    ui::Panel(go, "", color);
    ui::LocalizedLabel(go, "Text", key, ui::theme::kFontButton);
    ui::MakeButton(go).onClick.AddListener(std::move(onClick));
    // The click sound is chosen per button: callers pass Open for buttons that open a view and
    // Close for Back, and the rest keep Generic.
    go.AddComponent<ButtonFeedbackHandler>().SfxType = sfx;
    return go;
}

/// A button with a fixed text (the languages name themselves in their own script).
engine::GameObject& NamedButton(engine::GameObject& parent, const char* name, const char* text, engine::Vec2 pos,
                                std::function<void()> onClick) {
    engine::GameObject& go = engine::GameObject::CreateUI(name, &parent.transform());
    // The size is fixed here, and the language grid in BuildUISetting spaces its columns and rows
    // to fit 400 by 110.
    ui::Place(go, {0.5f, 1}, {0.5f, 1}, pos, {400, 110});
    ui::Panel(go, "", ui::theme::kButton);
    ui::Label(go, "Text", text, ui::theme::kFontButton);
    ui::MakeButton(go).onClick.AddListener(std::move(onClick));
    go.AddComponent<ButtonFeedbackHandler>();
    return go;
}

// Shared by the window and the views, so a view's title lands exactly over the page title. It
// spans 40 to 150 units from the top; content below starts at 190 or lower.
void Heading(engine::GameObject& parent, const char* key) {
    engine::GameObject& title = engine::GameObject::CreateUI("Title", &parent.transform());
    ui::Place(title, {0.5f, 1}, {0.5f, 1}, {0, -40}, {760, 110});
    ui::LocalizedLabel(title, "Text", key, ui::theme::kFontWindowTitle, engine::TextAnchor::MiddleCenter,
                       ui::theme::kWindowAccent);
}

/// One preference: its name on the left, its switch on the right (the off marker covers the on marker).
void SwitchRow(engine::GameObject& page, const char* name, const char* key, float y, std::function<void()> onClick,
               engine::Ref<engine::GameObject>& on, engine::Ref<engine::GameObject>& off) {
    engine::GameObject& row = engine::GameObject::CreateUI(name, &page.transform());
    ui::Place(row, {0.5f, 1}, {0.5f, 1}, {0, y}, {860, 120});
    ui::Panel(row, "", ui::theme::kRow);
    engine::GameObject& label = engine::GameObject::CreateUI("Label", &row.transform());
    // The label covers 40 to 560 of the row's 860 units. The switch, 240 wide and 24 from the
    // right edge, covers 596 to 836, which leaves 36 between them.
    ui::Place(label, {0, 0.5f}, {0, 0.5f}, {40, 0}, {520, 100});
    ui::LocalizedLabel(label, "Text", key, ui::theme::kFontDialogButton, engine::TextAnchor::MiddleLeft,
                       ui::theme::kWindowText);

    engine::GameObject& toggle = engine::GameObject::CreateUI("Switch", &row.transform());
    ui::Place(toggle, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {240, 96});
    // The button sits on the switch, not on the row, so a click on the label does not toggle the
    // preference.
    ui::MakeButton(toggle).onClick.AddListener(std::move(onClick));
    toggle.AddComponent<ButtonFeedbackHandler>();
    engine::GameObject& onMark = ui::Child(toggle, "On");
    ui::Panel(onMark, "", ui::theme::kButtonConfirm);
    ui::LocalizedLabel(onMark, "Text", UISetting::TEXT_ON, ui::theme::kFontEntry);
    // Created after "On" so that it is drawn over it. In the opposite order the on marker would
    // stay on top and OnRefresh, which switches only this one, would have no visible effect.
    engine::GameObject& offMark = ui::Child(toggle, "Off");
    ui::Panel(offMark, "", kOff);
    ui::LocalizedLabel(offMark, "Text", UISetting::TEXT_OFF, ui::theme::kFontEntry, engine::TextAnchor::MiddleCenter,
                       kOffText);
    // Rows start out showing "on" until the first OnRefresh brings the real values.
    offMark.SetActive(false);
    // Written straight into the page's fields, which the caller passed by reference.
    on = &onMark;
    off = &offMark;
}

// Builds what the views have in common (background, component, title and Back button) and returns
// the component, so the caller can add the view's own buttons and store the reference in the page.
template <class V>
V& View(engine::GameObject& window, const char* name, const char* titleKey) {
    engine::GameObject& go = ui::Child(window, name);
    // Takes the clicks that miss the view's buttons, so they do not reach the page buttons
    // underneath.
    ui::Panel(go, "setting_view_bg", ui::theme::kWindowView, /*raycastTarget=*/true);
    auto& view = go.AddComponent<V>();
    Heading(go, titleKey);
    // Back ends at 1330 of the window's 1380 units. The explicit SettingView is needed because
    // OnClose is declared there while `view` is of type V; the call is still virtual.
    Button(go, "BtnBack", UISetting::TEXT_BACK, {0, -1220}, {420, 110}, ui::theme::kButton,
           Call<SettingView>(view, &SettingView::OnClose), UISfxType::Close);
    return view;
}

}  // namespace

// Order matters here: later siblings are drawn over earlier ones, so the views come after the main
// and secondary pages. The page component is added early because the steps below fill its
// references.
void BuildUISetting(engine::GameObject& root) {
    ui::Stretch(root);
    // The backdrop catches clicks beside the window, which keeps them from whatever lies behind
    // the page.
    ui::Panel(root, "", ui::theme::Alpha(ui::theme::kBackdrop, 200), /*raycastTarget=*/true);
    auto& page = root.AddComponent<UISetting>();

    engine::GameObject& window = engine::GameObject::CreateUI("Window", &root.transform());
    ui::Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {960, 1380});
    ui::Panel(window, "setting_panel", ui::theme::kWindow, /*raycastTarget=*/true);
    Heading(window, UISetting::TEXT_TITLE);
    {
        engine::GameObject& close = engine::GameObject::CreateUI("BtnClose", &window.transform());
        ui::Place(close, {1, 1}, {1, 1}, {-24, -24}, {110, 110});
        ui::Panel(close, "", ui::theme::kButtonNeutral);
        ui::Label(close, "Text", "X", ui::theme::kFontHeading);
        // CloseUI is bound through UIBase, where it is named, so T has to be given.
        ui::MakeButton(close).onClick.AddListener(Call<UIBase>(page, &UIBase::CloseUI));
        close.AddComponent<ButtonFeedbackHandler>().SfxType = UISfxType::Close;
    }

    engine::GameObject& main = ui::Child(window, "MainPage");
    // Rows are 120 high and 140 apart, leaving gaps of 20. The last one starts at 750 and ends at
    // 870, above the secondary buttons at 930; a sixth row at the same step would start at 890 and
    // run into them.
    SwitchRow(main, "Sound", UISetting::TEXT_SOUND, -190, Call(page, &UISetting::OnSound), page.objSoundOn,
              page.objSoundOff);
    SwitchRow(main, "Music", UISetting::TEXT_MUSIC, -330, Call(page, &UISetting::OnMusic), page.objMusicOn,
              page.objMusicOff);
    SwitchRow(main, "Notification", UISetting::TEXT_NOTIFICATION, -470, Call(page, &UISetting::OnNoti), page.objNotiOn,
              page.objNotiOff);
    SwitchRow(main, "Haptic", UISetting::TEXT_HAPTIC, -610, Call(page, &UISetting::OnHaptic), page.objHapticOn,
              page.objHapticOff);
    SwitchRow(main, "Analytics", UISetting::TEXT_ANALYTICS, -750, Call(page, &UISetting::OnAnalytics),
              page.objAnalyticsOn, page.objAnalyticsOff);
    page.objMainPage = &main;

    engine::GameObject& secondary = ui::Child(window, "SecondaryPage");
    // Two columns of 420 centred on -220 and 220 leave a gap of 20 in the middle.
    Button(secondary, "BtnSupport", UISetting::TEXT_SUPPORT, {-220, -930}, {420, 120}, ui::theme::kButton,
           Call(page, &UISetting::OnSupport));
    Button(secondary, "BtnPrivacy", UISetting::TEXT_PRIVACY, {220, -930}, {420, 120}, ui::theme::kButton,
           Call(page, &UISetting::OnPrivacyPage));
    Button(secondary, "BtnProgress", UISetting::TEXT_PROGRESS, {-220, -1080}, {420, 120}, ui::theme::kButton,
           Call(page, &UISetting::OnOpenProgress), UISfxType::Open);
    Button(secondary, "BtnLanguage", UISetting::TEXT_LANGUAGE, {220, -1080}, {420, 120}, ui::theme::kButton,
           Call(page, &UISetting::OnOpenLanguage), UISfxType::Open);
    engine::GameObject& udid = engine::GameObject::CreateUI("UDID", &secondary.transform());
    // Placed from the bottom centre, unlike the buttons: 40 up and 70 high.
    ui::Place(udid, {0.5f, 0}, {0.5f, 0}, {0, 40}, {880, 70});
    // Empty until OnRefresh writes the label and the id.
    page.textUDID = &ui::Label(udid, "Text", "", ui::theme::kFontSmall, engine::TextAnchor::MiddleCenter,
                               ui::theme::kWindowTextDim);
    page.objSecondaryPage = &secondary;

    // The views lie over the whole window while shown.
    auto& privacy = View<SettingViewPrivacy>(window, "ViewPrivacy", UISetting::TEXT_PRIVACY);
    Button(privacy.gameObject(), "BtnPrivacy", UISetting::TEXT_PRIVACY, {0, -220}, {600, 120}, ui::theme::kButton,
           Call(privacy, &SettingViewPrivacy::OnPrivacy));
    Button(privacy.gameObject(), "BtnTerms", UISetting::TEXT_TERMS, {0, -370}, {600, 120}, ui::theme::kButton,
           Call(privacy, &SettingViewPrivacy::OnTerms));
    Button(privacy.gameObject(), "BtnManagePrivacy", UISetting::TEXT_MANAGE_PRIVACY, {0, -520}, {600, 120},
           ui::theme::kButton, Call(privacy, &SettingViewPrivacy::OnManagePrivacy));
    engine::GameObject& consent =
        Button(privacy.gameObject(), "BtnConsentRevocation", UISetting::TEXT_CONSENT_REVOCATION, {0, -670}, {600, 120},
               ui::theme::kButton, [] {});
    // Kept so that SettingViewPrivacy::OnOpen can hide the button each time the view opens.
    privacy.btnConsentRevocation = consent.GetComponent<engine::Button>();
    Button(privacy.gameObject(), "BtnDeleteProfile", UISetting::TEXT_DELETE_ACCOUNT, {0, -1020}, {600, 120},
           ui::theme::kButtonDanger, Call(privacy, &SettingViewPrivacy::OnDeleteProfile));
    page.viewPrivacy = &privacy;

    auto& progress = View<SettingViewProgress>(window, "ViewProgress", UISetting::TEXT_PROGRESS);
    // Login and logout are both placed at y = -220, since Refresh shows just one of them at a
    // time.
    progress.objBtnFacebookLogin =
        &Button(progress.gameObject(), "BtnLinkSocial", UISetting::TEXT_LINK_SOCIAL, {0, -220}, {600, 120},
                ui::theme::kButton, Call(progress, &SettingViewProgress::OnLinkFacebook));
    progress.objBtnFacebookLogout =
        &Button(progress.gameObject(), "BtnUnlinkSocial", UISetting::TEXT_UNLINK_SOCIAL, {0, -220}, {600, 120},
                ui::theme::kButton, Call(progress, &SettingViewProgress::OnUnlinkFacebook));
    engine::GameObject& upload =
        Button(progress.gameObject(), "BtnUpload", UISetting::TEXT_UPLOAD, {0, -370}, {600, 120}, ui::theme::kButton,
               Call(progress, &SettingViewProgress::OnUploadData));
    // OnUploadData captures this reference to hide the button from its callback.
    progress.btnUpload = upload.GetComponent<engine::Button>();
    Button(progress.gameObject(), "BtnDownload", UISetting::TEXT_DOWNLOAD, {0, -520}, {600, 120}, ui::theme::kButton,
           Call(progress, &SettingViewProgress::OnDownloadData));
    Button(progress.gameObject(), "BtnDelete", UISetting::TEXT_DELETE_ACCOUNT, {0, -1020}, {600, 120},
           ui::theme::kButtonDanger, Call(progress, &SettingViewProgress::OnDelete));
    page.viewProgress = &progress;

    auto& language = View<SettingViewLanguage>(window, "ViewLanguage", UISetting::TEXT_LANGUAGE);
    // One language button: object name, label shown as it stands, and click handler.
    struct Choice {
        const char* name;
        const char* label;
        void (SettingViewLanguage::*fn)();
    };
    // The order fills the grid left to right, then down: entries 0 and 1 form the first row.
    const Choice choices[] = {
        {"BtnEN", "English", &SettingViewLanguage::OnEN},    {"BtnZHS", "简体中文", &SettingViewLanguage::OnZHS},
        {"BtnZHT", "繁體中文", &SettingViewLanguage::OnZHT}, {"BtnJA", "日本語", &SettingViewLanguage::OnJA},
        {"BtnKO", "한국어", &SettingViewLanguage::OnKO},     {"BtnDE", "Deutsch", &SettingViewLanguage::OnDE},
        {"BtnFR", "Français", &SettingViewLanguage::OnFR},   {"BtnES", "Español", &SettingViewLanguage::OnES},
        {"BtnPT", "Português", &SettingViewLanguage::OnPT},  {"BtnIT", "Italiano", &SettingViewLanguage::OnIT},
        {"BtnNL", "Nederlands", &SettingViewLanguage::OnNL}, {"BtnRU", "Русский", &SettingViewLanguage::OnRU},
        {"BtnTH", "ไทย", &SettingViewLanguage::OnTH},
    };
    // Even indexes go left and odd ones right, two to a row. For i = 5, x is 215 and y is -190 - 2
    // * 140 = -470. Columns at 215 either side with buttons 400 wide leave a gap of 30.
    for (int i = 0; i < static_cast<int>(std::size(choices)); ++i) {
        float x = i % 2 == 0 ? -215.0f : 215.0f;
        float y = -190.0f - static_cast<float>(i / 2) * 140.0f;
        // Tied to a list of 13, where index 12 is alone in the seventh row at y = -1030. A 14th
        // entry would land beside it at x = 215 and overlap the centred button, so this line has
        // to change with the list. An eighth row, at -1170, would run into Back at -1220.
        if (i == 12) x = 0;  // the odd one out sits in the middle
        // Call copies the member pointer, so the handler does not depend on the local array.
        NamedButton(language.gameObject(), choices[i].name, choices[i].label, {x, y}, Call(language, choices[i].fn));
    }
    page.viewLanguage = &language;
}
