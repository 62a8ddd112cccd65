// The ad-or-ticket popup: the player holds an ad ticket and may spend it instead of watching the video.
// It runs exactly one of the request's three actions, once: the ticket, the advertisement, or, when it is
// closed (or goes away with the game) without a choice, the cancel action, so the requester always hears.
//   PopupManager::Instance()->OnPopupAdTicket(args);   // args: onTicket, onAd, onCancel
#pragma once

#include <functional>

#include "engine/core/game_object.h"
#include "meta/popups/popup_base.h"

namespace engine {
class Text;
}

class PopupAdTicket : public PopupBase {
public:
    static constexpr const char* TEXT_TITLE = "popup/ad_ticket_title";
    /// "{0}" becomes the player's ticket count.
    static constexpr const char* TEXT_CONTENT = "popup/ad_ticket_content";
    static constexpr const char* TEXT_USE_TICKET = "popup/ad_ticket_use";
    static constexpr const char* TEXT_WATCH_AD = "popup/ad_ticket_watch";
    static constexpr const char* kAll[] = {TEXT_TITLE, TEXT_CONTENT, TEXT_USE_TICKET, TEXT_WATCH_AD};

    engine::Ref<engine::Text> textContent;

    /// Keeps the three actions of a PopupAdTicketArgs and shows the ticket count.
    void OnOpen(PopupArgs* args) override;
    /// Closes, then spends the ticket (the request's onTicket).
    void OnTicket();
    /// Closes, then asks for the advertisement (onAd).
    void OnAd();
    /// Closing without a choice runs onCancel.
    void OnClose() override;

protected:
    void OnDestroy() override;

private:
    void Answer(std::function<void()> action);

    std::function<void()> onAd_;
    std::function<void()> onTicket_;
    std::function<void()> onCancel_;
    bool answered_ = true;  // nothing to answer until a request opens it
};

/// The popup's template.
void BuildPopupAdTicket(engine::GameObject& root);
