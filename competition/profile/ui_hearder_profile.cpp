/*
 * Builds the header's profile widget, fills it from the save and registers it with the header's
 * hub. InstallInHeader hands over the page name, the build function and an action that opens the
 * profile page. OnInit can fill the widget only after the builder has set its label and image.
 */
#include "competition/profile/ui_hearder_profile.h"

#include "competition/profile/profile_system.h"
#include "core/assets/game_assets_manager.h"
#include "core/data/game_data.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/ui_build.h"
#include "ui/shell/header_profile_hub.h"

void UIHearderProfile::OnInit() {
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

void UIHearderProfile::InstallInHeader() {
    // The service is looked up when the action runs, not at installation, so it may be created
    // later.
    HeaderProfileHub::Install({ProfileSystem::kPageName, &BuildUIHearderProfile, [] {
                                   ProfileSystem* profile = ProfileSystem::Instance();
                                   if (!profile) {
                                       engine::Log::Warning("no profile service: the profile page cannot open");
                                       return;
                                   }
                                   profile->Open().Forget();
                               }});
}

UIHearderProfile& BuildUIHearderProfile(engine::GameObject& hub) {
    auto& widget = hub.AddComponent<UIHearderProfile>();
    widget.imgAvatar = &ui::Icon(hub, "Avatar", "icon_avatar_01", {-150, 0}, {124, 124});
    engine::Text& name = ui::Label(hub, "TextName", "", 40, engine::TextAnchor::MiddleLeft);
    // The label is 190 narrower than its parent and moved right by 85. With a centred pivot that
    // leaves 95 + 85 = 180 on the left for the avatar and 95 - 85 = 10 on the right.
    ui::Stretch(name.gameObject()).sizeDelta = {-190, 0};
    name.rectTransform().anchoredPosition = {85, 0};
    name.SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Overflow);  // one line, shrunk to fit
    name.SetResizeTextForBestFit(true);
    name.SetResizeTextMinSize(24);
    name.SetResizeTextMaxSize(40);
    widget.textName = &name;
    return widget;
}
