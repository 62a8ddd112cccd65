/*
 * Switches a full-screen, invisible touch blocker on and off as the two acting events arrive.
 * BuildUIActing creates the mask and the hint and hands both to the page, whose Start subscribes
 * to the events and hides them.
 */
#include "core/acting/ui_acting.h"

#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// Events raised before this point are missed, because the page subscribes only here.
void UIActing::Start() {
    EventManager::StartListening<ActingArgs>(ActingEvents::EVENT_ON_ACTING, this, &UIActing::OnActing);
    EventManager::StartListening<ActingArgs>(ActingEvents::EVENT_STOP_ACTING, this, &UIActing::StopActing);
    if (objMask) objMask->SetActive(false);
    if (objDebugHint) objDebugHint->SetActive(false);
}

void UIActing::OnDestroy() {
    EventManager::StopListening<ActingArgs>(ActingEvents::EVENT_ON_ACTING, this, &UIActing::OnActing);
    EventManager::StopListening<ActingArgs>(ActingEvents::EVENT_STOP_ACTING, this, &UIActing::StopActing);
}

void UIActing::OnActing(ActingArgs*) {
    engine::Log::Info("the acting overlay blocks input");
    if (objMask) objMask->SetActive(true);
}

void UIActing::StopActing(ActingArgs*) {
    if (objMask) objMask->SetActive(false);
}

namespace {
// Anchors on the parent's corners with a zero sizeDelta give the parent's exact size, and keep it
// when the parent is resized.
engine::RectTransform& Fill(engine::GameObject& go) {
    auto& rt = *go.rectTransform();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {0, 0};
    return rt;
}
}  // namespace

void BuildUIActing(engine::GameObject& root) {
    Fill(root);
    auto& page = root.AddComponent<UIActing>();
    engine::GameObject& mask = engine::GameObject::CreateUI("Mask", &root.transform());
    Fill(mask);
    // Invisible: the sequence it protects is what the player watches.
    auto& image = mask.AddComponent<engine::Image>();
    image.SetColor({0, 0, 0, 0});
    // Alpha 0 hides the image but does not stop it from taking touches; this flag is what makes
    // the mask block.
    image.SetRaycastTarget(true);
    page.objMask = &mask;
    engine::GameObject& hint = engine::GameObject::CreateUI("DebugHint", &root.transform());
    Fill(hint);
    auto& text = hint.AddComponent<engine::Text>();
    text.SetText("acting");
    text.SetFontSize(28);
    text.SetRaycastTarget(false);
    page.objDebugHint = &hint;
}
