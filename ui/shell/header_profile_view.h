// What the header bar knows of its avatar-and-name widget: a component in the profile hub that shows the
// player's avatar and name when the header is initialised. The widget itself belongs to the player's
// profile (competition/profile), which installs it (HeaderProfileHub).
#pragma once

#include "engine/core/component.h"

class HeaderProfileView : public engine::Component {
public:
    /// Shows the player's saved avatar and name.
    virtual void OnInit() = 0;
};
