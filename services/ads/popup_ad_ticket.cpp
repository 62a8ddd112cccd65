/*
 * Asks the player to spend a ticket, watch the video or decline, and passes the choice on as one
 * callback. OnOpen copies the request's three actions and arms the popup by clearing answered_;
 * the buttons and OnClose then go through Answer, which disarms it, closes it and runs the chosen
 * action. OnDestroy covers a popup that disappears while still armed. BuildPopupAdTicket creates
 * the objects and connects the buttons to these methods.
 */
#include "services/ads/popup_ad_ticket.h"

#include <string>
#include <utility>

#include "core/data/item_data.h"
#include "core/locale/localization.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/items/item_system.h"
#include "meta/popups/popup_events.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_localization.h"

void PopupAdTicket::OnOpen(PopupArgs* args) {
    auto* request = dynamic_cast<PopupAdTicketArgs*>(args);
    if (!request) {
        engine::Log::Error("the ad-ticket popup was opened without its request");
        // Calls the base directly: there is no request here whose cancel action could be run.
        PopupBase::OnClose();
        return;
    }
    onAd_ = request->onAd;
    onTicket_ = request->onTicket;
    onCancel_ = request->onCancel;
    answered_ = false;
    int tickets = 0;
    if (ItemSystem* items = ItemSystem::Instance()) tickets = items->GetItemNum(ItemNames::ITEM_TICKET_AD);
    if (textContent) {
        std::string text = Localization::Get(TEXT_CONTENT);
        // Replaces the first placeholder only; 3 is the length of "{0}". With 4 tickets, "{0}
        // left" becomes "4 left". A text without the placeholder is shown unchanged.
        if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(tickets));
        textContent->SetText(text);
    }
}

void PopupAdTicket::OnTicket() { Answer(onTicket_); }

void PopupAdTicket::OnAd() { Answer(onAd_); }

void PopupAdTicket::OnClose() { Answer(onCancel_); }

// The action is taken by value on purpose: callers pass a member, and the members are emptied
// below before the action runs.
void PopupAdTicket::Answer(std::function<void()> action) {
    // A second click, or a close after a choice, only closes the popup.
    if (answered_) {
        PopupBase::OnClose();
        return;
    }
    answered_ = true;
    onAd_ = nullptr;
    onTicket_ = nullptr;
    onCancel_ = nullptr;
    // Closing comes first, so the action can open something else without this popup in the way. No
    // member is used afterwards; the action lives in the parameter.
    PopupBase::OnClose();
    if (action) action();
}

void PopupAdTicket::OnDestroy() {
    // A popup that was never opened with a request also stops here, as answered_ starts out true.
    if (answered_) return;
    answered_ = true;
    std::function<void()> cancel = std::move(onCancel_);
    if (cancel) cancel();
}

// ---------------------------------------------------------------- template

namespace {

// Builds a panel with an optional localized label, a click handler and button feedback. A 620 by
// 130 button gets a 510 by 110 label, moved 40 sideways, away from the icon its caller adds at
// -240.
template <class Fn>
engine::GameObject& Button(engine::GameObject& parent, const char* name, const char* key, engine::Vec2 pos,
                           engine::Vec2 size, engine::Color color, Fn onClick) {
    engine::GameObject& go = ui::Box(parent, name, pos, size);
    ui::Panel(go, "", color);
    if (key) {
        engine::GameObject& label = engine::GameObject::CreateUI("Label", &go.transform());
        ui::Place(label, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 0}, {size.x - 110, size.y - 20});
        ui::LocalizedLabel(label, "Text", key, ui::theme::kFontButton);
    }
    ui::MakeButton(go).onClick.AddListener(onClick);
    go.AddComponent<ButtonFeedbackHandler>();
    return go;
}

}  // namespace

void BuildPopupAdTicket(engine::GameObject& root) {
    ui::Stretch(root);
    ui::Panel(root, "", ui::theme::Alpha(ui::theme::kShade, 140), /*raycastTarget=*/true);
    auto& popup = root.AddComponent<PopupAdTicket>();
    engine::Ref<PopupAdTicket> self = &popup;
    // Wraps a method as a click handler that tests the reference first, so a click does nothing
    // once the popup is gone.
    auto call = [self](void (PopupAdTicket::*fn)()) {
        return [self, fn] {
            if (self) (self.get()->*fn)();
        };
    };

    engine::GameObject& window = engine::GameObject::CreateUI("Window", &root.transform());
    ui::Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 900});
    ui::Panel(window, "popup_panel", ui::theme::kWindow, /*raycastTarget=*/true);

    engine::GameObject& title = ui::Box(window, "Title", {0, 350}, {700, 100});
    ui::LocalizedLabel(title, "Text", PopupAdTicket::TEXT_TITLE, ui::theme::kFontSubtitle,
                       engine::TextAnchor::MiddleCenter, ui::theme::kWindowAccent);
    ui::Icon(window, "IconTicket", "icon_item_ticket_ad", {0, 180}, {180, 180});
    engine::GameObject& content = ui::Box(window, "Content", {0, 10}, {780, 150});
    // Left blank here; OnOpen fills in the text with the ticket count.
    popup.textContent = &ui::Label(content, "Text", "", ui::theme::kFontButton, engine::TextAnchor::MiddleCenter,
                                   ui::theme::kWindowText);

    engine::GameObject& ticket = Button(window, "BtnTicket", PopupAdTicket::TEXT_USE_TICKET, {0, -170}, {620, 130},
                                        ui::theme::kButtonConfirm, call(&PopupAdTicket::OnTicket));
    ui::Icon(ticket, "Icon", "icon_item_ticket_ad", {-240, 0}, {90, 90});
    engine::GameObject& ad = Button(window, "BtnAd", PopupAdTicket::TEXT_WATCH_AD, {0, -330}, {620, 130},
                                    ui::theme::kButtonNeutral, call(&PopupAdTicket::OnAd));
    ui::Icon(ad, "Icon", "icon_ad", {-240, 0}, {90, 90});

    // The null key skips the localized label, and a plain "X" is added below instead.
    engine::GameObject& close = Button(window, "BtnClose", nullptr, {370, 370}, {110, 110}, ui::theme::kButtonNeutral,
                                       call(&PopupAdTicket::OnClose));
    ui::Label(close, "Text", "X", ui::theme::kFontHeading);
    // Relies on Button having added the feedback component, so the result is used without a null
    // test.
    close.GetComponent<ButtonFeedbackHandler>()->SfxType = UISfxType::Close;
}
