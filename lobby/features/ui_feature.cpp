/*
 * Builds and drives the announcement page. The open event stores a copy of its payload, hides the
 * page and starts a delayed reveal. CheckNext, hooked to the root's button, counts through the
 * feature list and, at its end, closes the page and runs the payload's callback.
 */
#include "lobby/features/ui_feature.h"

#include "core/events/event_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"

void UIFeature::Awake() {
    EventManager::StartListening<FeatureArgs>(FeatureEvents::EVENT_FEATURE_UNLOCK_OPEN_UI, this, &UIFeature::OnOpen);
}

void UIFeature::OnDestroy() {
    EventManager::StopListening<FeatureArgs>(FeatureEvents::EVENT_FEATURE_UNLOCK_OPEN_UI, this, &UIFeature::OnOpen);
}

void UIFeature::OnOpen(FeatureArgs* payload) {
    // The copy lets the page use the payload after the event has returned; a null payload becomes
    // an empty one.
    args = payload ? std::make_shared<FeatureArgs>(*payload) : std::make_shared<FeatureArgs>();
    if (btnContinue) btnContinue->SetInteractable(false);
    if (mask) mask->SetAlpha(0);
    engine::TaskOwnerScope scope(this);
    ShowAfterDelay().Forget();
}

engine::Task<> UIFeature::ShowAfterDelay() {
    // The page may be destroyed during the wait, so members are reached through the Ref, and only
    // after it is tested.
    engine::Ref<UIFeature> self = this;
    co_await engine::Delay(kShowDelay, engine::TimeKind::Unscaled);
    if (!self) co_return;
    if (self->mask) self->mask->SetAlpha(1);
    self->index = 0;
}

void UIFeature::CheckNext() {
    // Counting from the 0 set by the reveal, two features give 1 (stay) and then 2 (close); an
    // empty list closes on the first call.
    index += 1;
    const size_t count = args ? args->featureList.size() : 0;
    if (index < static_cast<int>(count)) return;
    // The payload's callback runs once, as a page's own close callback does.
    std::function<void()> done = args ? std::move(args->callbackClose) : nullptr;
    // A moved-from std::function has an unspecified value, so it is cleared by hand. `done` is a
    // local, so it can still run after CloseUI.
    if (args) args->callbackClose = nullptr;
    CloseUI();
    if (done) done();
}

void BuildUIFeature(engine::GameObject& root) {
    ui::Stretch(root);
    auto& page = root.AddComponent<UIFeature>();
    engine::Ref<UIFeature> ref = &page;
    page.mask = &root.AddComponent<engine::CanvasGroup>();
    ui::Panel(root, "", ui::theme::Alpha(ui::theme::kBackdrop, 220), /*raycastTarget=*/true);
    engine::GameObject& feature = ui::Box(root, "Feature", {0, 120}, {800, 700});
    ui::Panel(feature, "dialog_panel", ui::theme::kWindow);
    page.objFeature = &feature;
    page.imgFeature = &ui::Icon(feature, "Icon", "ui_placeholder", {0, 90}, {300, 300});
    engine::GameObject& name = ui::Box(feature, "Name", {0, -170}, {740, 100});
    page.textFeature = &ui::Label(name, "Text", "", ui::theme::kFontSubtitle, engine::TextAnchor::MiddleCenter,
                                  ui::theme::kWindowAccent);
    engine::GameObject& tap = ui::Box(root, "TapToContinue", {0, -400}, {800, 80});
    ui::Label(tap, "Text", "", ui::theme::kFontEntry, engine::TextAnchor::MiddleCenter, ui::theme::kTextStatus);
    page.objTapToContinue = &tap;
    page.btnContinue = &ui::MakeButton(root);
    page.btnContinue->onClick.AddListener([ref] {
        if (ref) ref->CheckNext();
    });
}
