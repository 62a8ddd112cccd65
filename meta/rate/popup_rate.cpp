/*
 * Runs the rating prompt and builds its template. BuildPopupRate lays a shade and a window under
 * the root, makes three views inside the window and stores them in the popup's refs. The thumb
 * buttons swap the visible view through Show; the rate button asks RateManager for a review and
 * closes, while the feedback button asks SettingManager for support and leaves the prompt open.
 */
#include "meta/rate/popup_rate.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "meta/rate/rate_manager.h"
#include "meta/settings/setting_manager.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_localization.h"

// Sets all three views on every call, so the earlier state does not matter. Unset refs are
// skipped, and a null view hides every view that is set.
void PopupRate::Show(engine::GameObject* view) {
    for (engine::GameObject* each : {objMain.get(), objRate.get(), objFeedback.get()})
        if (each) each->SetActive(each == view);
}

void PopupRate::OnOpen() { Show(objRate.get()); }

void PopupRate::OnThumbUp() { Show(objRate.get()); }

void PopupRate::OnThumbDown() { Show(objFeedback.get()); }

void PopupRate::OnRate() {
    if (RateManager* rate = RateManager::Instance())
        rate->OnLaunchGoogleInAppReview();
    else
        engine::Log::Warning("no RateManager: the review is not launched");
    // Runs with or without a RateManager, so a missing service still lets the prompt go away.
    OnClose();
}

void PopupRate::OnFeedback() {
    if (SettingManager* settings = SettingManager::Instance())
        settings->OnSupport();
    else
        engine::Log::Warning("no SettingManager: the feedback mail is not opened");
}

// ---------------------------------------------------------------- template

namespace {

// The answers' own colours.
constexpr engine::Color kThumbDown = engine::Color::FromBytes(200, 90, 80);
constexpr engine::Color kThumbUp = engine::Color::FromBytes(90, 190, 110);
constexpr engine::Color kFeedback = engine::Color::FromBytes(70, 130, 200);

// A null key leaves the button without text, as for the two thumbs, which show a sprite, and the
// close button, which gets its own label. The object is returned so a caller can go on adding to
// it.
template <class Fn>
engine::GameObject& Button(engine::GameObject& parent, const char* name, const char* sprite, const char* key,
                           engine::Vec2 pos, engine::Vec2 size, engine::Color color, Fn onClick) {
    engine::GameObject& go = ui::Box(parent, name, pos, size);
    ui::Panel(go, sprite, color);
    if (key) ui::LocalizedLabel(go, "Text", key, ui::theme::kFontDialogButton);
    ui::MakeButton(go).onClick.AddListener(onClick);
    go.AddComponent<ButtonFeedbackHandler>();
    return go;
}

engine::GameObject& View(engine::GameObject& window, const char* name, const char* textKey) {
    engine::GameObject& view = ui::Child(window, name);
    engine::GameObject& text = engine::GameObject::CreateUI("Question", &view.transform());
    ui::Place(text, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {800, 220});
    ui::LocalizedLabel(text, "Text", textKey, ui::theme::kFontLead, engine::TextAnchor::MiddleCenter,
                       ui::theme::kWindowText);
    return view;
}

}  // namespace

void BuildPopupRate(engine::GameObject& root) {
    ui::Stretch(root);
    ui::Panel(root, "", ui::theme::Alpha(ui::theme::kShade, 140), /*raycastTarget=*/true);
    auto& popup = root.AddComponent<PopupRate>();
    engine::Ref<PopupRate> self = &popup;
    // Wraps a member function as a click handler. It captures the Ref by value, since this
    // function has returned by the time a click comes, and does nothing once the Ref is empty.
    auto call = [self](void (PopupRate::*fn)()) {
        return [self, fn] {
            if (self) (self.get()->*fn)();
        };
    };

    engine::GameObject& window = engine::GameObject::CreateUI("Window", &root.transform());
    ui::Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 760});
    ui::Panel(window, "popup_panel", ui::theme::kWindow, /*raycastTarget=*/true);

    engine::GameObject& main = View(window, "Main", PopupRate::TEXT_QUESTION);
    Button(main, "BtnThumbDown", "icon_thumb_down", nullptr, {-180, -120}, {220, 220}, kThumbDown,
           call(&PopupRate::OnThumbDown));
    Button(main, "BtnThumbUp", "icon_thumb_up", nullptr, {180, -120}, {220, 220}, kThumbUp,
           call(&PopupRate::OnThumbUp));
    popup.objMain = &main;

    engine::GameObject& rate = View(window, "Rate", PopupRate::TEXT_RATE);
    Button(rate, "BtnRate", "", PopupRate::TEXT_RATE_BUTTON, {0, -140}, {460, 140}, ui::theme::kButtonConfirm,
           call(&PopupRate::OnRate));
    // Hidden here, as the feedback view is below, so that the main view with the two thumbs is the
    // one left showing.
    rate.SetActive(false);
    popup.objRate = &rate;

    engine::GameObject& feedback = View(window, "Feedback", PopupRate::TEXT_FEEDBACK);
    Button(feedback, "BtnFeedback", "", PopupRate::TEXT_FEEDBACK_BUTTON, {0, -140}, {460, 140}, kFeedback,
           call(&PopupRate::OnFeedback));
    feedback.SetActive(false);
    popup.objFeedback = &feedback;

    engine::GameObject& close = Button(window, "BtnClose", "", nullptr, {370, 300}, {110, 110},
                                       ui::theme::kButtonNeutral, call(&PopupRate::OnClose));
    ui::Label(close, "Text", "X", ui::theme::kFontHeading);
    // The handler exists because Button adds one to every object it makes; here its sound is
    // switched to the closing one.
    close.GetComponent<ButtonFeedbackHandler>()->SfxType = UISfxType::Close;
}
