// Opens any page of the game by its name, the way a player reaches it, so a headless run can take its
// screenshot (`game --headless --page Shop --screenshot shop.png`):
//   a mode ("Home", "Battle") is shown, a home page ("Shop", "Lobby"...) is slid to with its tab selected,
//   the windows that a service fills open through that service with sample contents (the dialogs "MsgLoading",
//   "MsgGeneric", "MsgWarning", "MsgConfirm", "MsgTimeout", "MsgUpdate"; popups "Popup" + name, e.g.
//   "PopupRate"; "Setting", "Reward" and a "Tip"), and any other page opens from its template ("Landing",
//   "Transition"...), as a normal page or an overlay.
//   game::OpenPageByName("Card", /*overlay=*/false);
#pragma once

#include <string_view>

namespace game {

/// Opens the page `name` (see above) once the start-up is done; false, with an error logged, when the
/// game has no page of that name.
bool OpenPageByName(std::string_view name, bool overlay);

}  // namespace game
