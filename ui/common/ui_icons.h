// Sprites on images by name, as every feature's views show their icons: through the asset service, or
// straight from the sprite cache when it is not running (a view built outside the game's start-up).
//   ui::AssignIcon(unit.unitName + "_1", cardImage.get());   // the icon prefix + name
//   ui::AssignSprite("frame_rare", frame.get());             // the sprite of exactly that name
#pragma once

#include <string>

namespace engine {
class Image;
}

namespace ui {

/// The icon named `name` (the icon prefix is added) on `image`; nothing when `image` is null.
void AssignIcon(const std::string& name, engine::Image* image);
/// The sprite named exactly `name` on `image`; nothing when `image` is null.
void AssignSprite(const std::string& name, engine::Image* image);

}  // namespace ui
