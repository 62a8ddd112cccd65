// Drives the header bar through its events, so that any feature can show, hide or refresh it without
// holding the bar.
//   HeaderControl::OnShow();
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class HeaderControl {
public:
    /// Raises the header's init event, then shows the player's coins (at the end of the game-system start-up).
    static void Init();
    /// Where Init reads the player's coins: the item service installs it at start-up. Without one Init
    /// shows 0 coins and logs a warning.
    static void SetCoinCount(std::function<int()> coinCount);
    /// Shows the header.
    static void OnShow();
    /// Hides the header.
    static void OnHide();
    /// Shows `targetValue` on the hub of the currency `itemName`.
    static void OnUpdateHeaderCurrency(std::string_view itemName, int currencyValue, int targetValue,
                                       bool isPlayAnimation);
    /// Shows every hub, then hides the ones named in `listHideHub`.
    static void OnShowHideHub(std::optional<std::vector<std::string>> listHideHub);
};
