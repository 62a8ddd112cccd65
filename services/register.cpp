#include "services/register.h"

#include <string>

#include "engine/core/scene.h"
#include "meta/popups/popup_manager.h"
#include "services/ads/popup_ad_ticket.h"

namespace services {

void RegisterTemplates() {
    engine::Templates::Register(std::string(PopupManager::kPopupPrefix) + PopupManager::kAdTicketPopup,
                                BuildPopupAdTicket, /*ui=*/true);
}

}  // namespace services
