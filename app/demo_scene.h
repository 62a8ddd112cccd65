// The demonstration scene the game shows until the real start-up scene exists: world sprites seen
// through the camera (a hit flash, a glow, a world-space health bar) under a screen-space UI with text in
// four scripts, buttons, a toggle, a drop-down, an input field, fills, a layout row and a recycling list.
#pragma once

namespace game {

inline constexpr const char* kDemoScene = "Demo";

/// Registers the scene under kDemoScene.
void RegisterDemoScene();

}  // namespace game
