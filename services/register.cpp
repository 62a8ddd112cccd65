/*
 * Registers the builders of two UI templates, the ad-ticket popup and the account popup, each
 * under the popup manager's prefix followed by the popup's name constant.
 */
#include "services/register.h"

#include <string>

#include "engine/core/scene.h"
#include "meta/popups/popup_manager.h"
#include "services/ads/popup_ad_ticket.h"
#include "services/cloud/popup_account.h"

namespace services {

void RegisterTemplates() {
    engine::Templates::Register(std::string(PopupManager::kPopupPrefix) + PopupManager::kAdTicketPopup,
                                BuildPopupAdTicket, /*ui=*/true);
    engine::Templates::Register(std::string(PopupManager::kPopupPrefix) + PopupAccount::kPopupName, BuildPopupAccount,
                                /*ui=*/true);
}

}  // namespace services
