/*
 * Draws text tips by listening for the tip event and playing each one on a pooled object.
 * UITip::OnTip creates or reuses that object, activates it and passes the text to TipView::Init,
 * which restarts the fades; the last fade deactivates the object but keeps it in the list for the
 * next tip. Start and OnDestroy pair the event subscription, and BuildUITipText supplies the
 * template whose text and group TipView works on.
 */
#include "meta/tips/ui_tip.h"

#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "meta/tips/tip_events.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"

void TipView::Init(const std::string& content) {
    // Must come first: on a reused object the fade-out of the previous tip may still be pending,
    // and it would fade and deactivate the new tip too early.
    Reset();
    if (textTip) textTip->SetText(content);
    engine::CanvasGroup* fading = group.get();
    if (!fading) return;
    engine::Tween::Fade(*fading, 1.0f, kFadeIn).SetEase(engine::Ease::OutSine).SetUnscaled();
    engine::Ref<engine::GameObject> tip = &gameObject();
    // Both fades are started now, so the delay counts from here and not from the end of the
    // fade-in. The tip is fully opaque from 0.135 s to 2.0 s, that is for 1.865 s.
    engine::Tween::Fade(*fading, 0.0f, kFadeOut)
        .SetEase(engine::Ease::InSine)
        .SetDelay(kHold)
        .SetUnscaled()
        .OnComplete([tip] {
            // The object may be destroyed before the fade ends, so the callback holds a reference
            // it can test instead of a plain pointer.
            if (tip) tip->SetActive(false);
        });
}

void TipView::Reset() {
    if (!group) return;
    engine::Tween::KillAll(group.get());
    group->SetAlpha(0);
}

void TipView::OnDestroy() {
    // Stops the fades that still work on this group, so they do not outlive the tip.
    if (group) engine::Tween::KillAll(group.get());
}

void UITip::Start() {
    if (containerTipHub) containerTipHub->gameObject().SetActive(false);
    listTip.clear();
    EventManager::StartListening<TipArgs>(TipEvents::EVENT_TIP_ON_UI, this, &UITip::OnTip);
}

void UITip::OnDestroy() { EventManager::StopListening<TipArgs>(TipEvents::EVENT_TIP_ON_UI, this, &UITip::OnTip); }

void UITip::OnTip(TipArgs* args) {
    if (!args || args->tipType != TipType::Text) return;
    // A tip object destroyed by someone else is forgotten, so a new one takes its place.
    std::erase_if(listTip, [](const engine::Ref<engine::GameObject>& tip) { return !tip; });
    engine::GameObject* tip = nullptr;
    // With maxTip at 1, the first tip finds an empty list and creates an object; the next finds
    // one entry and takes it over. With maxTip at 0 the list stays empty, tip stays null and
    // nothing is shown.
    if (static_cast<int>(listTip.size()) < maxTip) {
        const engine::Template* templ = engine::Templates::Find(tipTextTemplate);
        engine::Transform* parent = containerTipText ? containerTipText.get() : &transform();
        if (!templ) {
            engine::Log::Error("no tip template '{}': the tip '{}' is not shown", tipTextTemplate, args->textTip);
            return;
        }
        tip = &engine::Instantiate(*templ, parent);
        listTip.emplace_back(tip);
    } else if (!listTip.empty()) {
        tip = listTip.front().get();
    }
    if (!tip) return;
    // A reused object was switched off at the end of its last fade-out.
    tip->SetActive(true);
    if (TipView* view = tip->GetComponent<TipView>()) view->Init(args->textTip);
    tip->transform().SetLocalPosition({0, 0, 0});
}

void UITip::OnCloseTipHub() {
    if (!containerTipHub) return;
    engine::DestroyAllChildren(*containerTipHub);
    containerTipHub->gameObject().SetActive(false);
}

// ---------------------------------------------------------------- templates

namespace {
// Opaque enough that what lies under the tip for its few seconds does not show through its text.
constexpr engine::Color kTipBack = engine::Color::FromBytes(10, 12, 22, 250);
constexpr engine::Color kTipText = engine::Color::FromBytes(255, 236, 180);
}  // namespace

void BuildUITipText(engine::GameObject& root) {
    ui::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 130});
    auto& group = root.AddComponent<engine::CanvasGroup>();
    // Starts transparent, so nothing shows before TipView::Init fades it in.
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    ui::Panel(root, "tip_bg", kTipBack);
    engine::Text& text = ui::Label(root, "Text", "", ui::theme::kFontEntry, engine::TextAnchor::MiddleCenter, kTipText);
    ui::Stretch(text.gameObject(), 24);
    auto& view = root.AddComponent<TipView>();
    view.textTip = &text;
    view.group = &group;
}

namespace meta {

UITip& AttachUITip(engine::Transform& layer) {
    engine::GameObject& text = ui::Child(layer, "ContainerTipText");
    // In the middle of the screen, clear of the header, of dialogs' buttons and of the lobby's bond badges
    // (which change as the player places the units a tip is often about).
    ui::Place(text, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::GameObject& hub = ui::Child(layer, "ContainerTipHub");
    auto& tip = layer.gameObject().AddComponent<UITip>();
    // Start hides the hub container through this component's field, so the containers are assigned
    // as soon as the component exists.
    tip.containerTipText = &text.transform();
    tip.containerTipHub = &hub.transform();
    return tip;
}

}  // namespace meta
