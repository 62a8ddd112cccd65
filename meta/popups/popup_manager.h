// Popups by name. The service only raises the popup requests; the popup layer (UIPopup) makes each popup
// from the template named by the popup prefix and the popup's name, and closes them all on request.
//   PopupManager::Instance()->OnPopupRate();
//   PopupManager::Instance()->CloseAll();
#pragma once

#include "core/base/singleton.h"
#include "meta/popups/popup_events.h"

class PopupManager : public Singleton<PopupManager> {
public:
    /// A popup's template is this prefix + its name.
    static constexpr const char* kPopupPrefix = "Popup";
    /// The rating prompt's name.
    static constexpr const char* kRatePopup = "Rate";
    /// The ad-or-ticket popup's name.
    static constexpr const char* kAdTicketPopup = "AdTicket";

    PopupManager() { wantsFrameCalls_ = false; }

    /// Does nothing.
    void Init();
    /// Raises the popup request with `args` (a PopupArgs or a class derived from it).
    void OnPopup(PopupArgs& args);
    /// The rating prompt.
    void OnPopupRate();
    /// The ad-or-ticket popup (named kAdTicketPopup unless `args` names another).
    void OnPopupAdTicket(PopupAdTicketArgs& args);
    /// Closes every popup shown (one still loading is shown afterwards).
    void CloseAll();
};
