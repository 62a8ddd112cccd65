// Asks the shown mode page for one of its sub-pages.
//   ModeNavigation::OnOpenBattleModeUI(game::kBattleFirstSubPage);
#pragma once

#include <string_view>

class ModeNavigation {
public:
    /// Raises the sub-page request for `targetPage` of the battle mode.
    static void OnOpenBattleModeUI(std::string_view targetPage);
    /// The same for the home mode.
    static void OnOpenHomeModeUI(std::string_view targetPage);
};
