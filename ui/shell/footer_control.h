// Drives the footer bar through its events.
//   FooterControl::OnSelect(kPageName);   // a feature selecting its own home page's tab
#pragma once

#include <string_view>

class FooterControl {
public:
    static void OnShow();
    static void OnHide();
    /// Selects the tab of the home page `tabName`.
    static void OnSelect(std::string_view tabName);
    /// Redraws the tabs' badges.
    static void OnRefresh();
    static void OnLockPlay();
    static void OnUnlockPlay();
    static void OnTick();
};
