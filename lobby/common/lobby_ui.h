// Small helpers the lobby's views share: sprites on images by name (through the asset service, or straight
// from the sprite cache when it is not running), showing and hiding by reference, and number texts.
//   lobbyui::AssignIcon(unit.unitName + "_1", cardImage.get());   // the icon prefix + name
//   lobbyui::SetActive(vfxMove, false);
#pragma once

#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class Image;
}

namespace lobbyui {

/// The icon named `name` (the icon prefix is added) on `image`; nothing when `image` is null.
void AssignIcon(const std::string& name, engine::Image* image);
/// The sprite named exactly `name` on `image`; nothing when `image` is null.
void AssignSprite(const std::string& name, engine::Image* image);
/// `text` in lower case (ASCII).
std::string Lower(std::string_view text);
/// A value with at most two decimals and no trailing zeros ("9", "11.25", "1.2").
std::string FormatValue(float value);

template <class T>
void SetActive(const engine::Ref<T>& target, bool active) {
    if (target) target->gameObject().SetActive(active);
}
inline void SetActive(const engine::Ref<engine::GameObject>& target, bool active) {
    if (target) target->SetActive(active);
}
template <class T>
bool IsShown(const engine::Ref<T>& target) {
    return target && target->gameObject().activeSelf();
}
inline bool IsShown(const engine::Ref<engine::GameObject>& target) { return target && target->activeSelf(); }

}  // namespace lobbyui
