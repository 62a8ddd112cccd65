/*
 * Shows the saved name and avatar in the header, or logs a warning and leaves the widget unchanged
 * without a save or profile section. An unset value is passed on as an empty string, and a missing
 * label doesn't stop the icon.
 */
#include "competition/profile/ui_header_profile.h"

#include "core/assets/game_assets_manager.h"
#include "core/data/game_data.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void UIHeaderProfile::OnInit() {
    const auto& save = GameData::userData;
    if (!save || !save->userProfile) {
        engine::Log::Warning("the header's profile has no save to show");
        return;
    }
    if (textName) {
        textName->SetSupportRichText(false);  // a typed name is shown as typed, markup and all
        textName->SetText(save->userProfile->userName.value_or(""));
    }
    if (GameAssetsManager* assets = GameAssetsManager::Instance(); assets && imgAvatar)
        assets->AssignIcon(save->userProfile->userAvatar.value_or(""), imgAvatar.get());
}
