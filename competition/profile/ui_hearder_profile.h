// The header bar's avatar-and-name widget: the player's saved avatar icon and name. The profile installs
// it into the header's profile hub, with the profile page as what the hub opens.
//   UIHearderProfile::InstallInHeader();   // the competition's registration, before the header is built
#pragma once

#include "engine/core/object.h"
#include "ui/shell/header_profile_view.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class UIHearderProfile : public HeaderProfileView {
public:
    UIHearderProfile() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Image> imgAvatar;
    engine::Ref<engine::Text> textName;

    /// Shows the saved avatar (through the game assets manager) and the saved user name.
    void OnInit() override;

    /// Installs the header's profile hub: named after the profile page, this widget inside it, and the
    /// profile page (ProfileSystem::Open) behind its button.
    static void InstallInHeader();
};

/// Builds the widget (avatar and name) into the header's profile hub `hub`.
UIHearderProfile& BuildUIHearderProfile(engine::GameObject& hub);
