// The header bar's avatar-and-name widget: the player's saved avatar icon and name.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UIHeaderProfile : public engine::Component {
public:
    UIHeaderProfile() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Image> imgAvatar;
    engine::Ref<engine::Text> textName;

    /// Shows the saved avatar (through the game assets manager) and the saved user name.
    void OnInit();
};
