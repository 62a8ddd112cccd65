// Small helpers the lobby's views share: showing and hiding by reference, and texts of names and numbers
// (their icons go through ui/common/ui_icons.h).
//   lobbyui::SetActive(vfxMove, false);
//   std::string key = "stat/" + lobbyui::Lower(EnumName(stat));
#pragma once

#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace lobbyui {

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
