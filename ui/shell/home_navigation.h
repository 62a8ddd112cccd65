// Opens a page of the home mode by name; the slide direction comes from the page order (the order in which
// the features created their home pages at start-up).
//   HomeNavigation::OnOpen(kPageName);     // a feature opening its own home page
//   FooterControl::OnShow();
//   FooterControl::OnSelect(kPageName);
#pragma once

#include <string>
#include <string_view>
#include <vector>

class HomeNavigation {
public:
    /// The page names in page order (filled by the home mode's first activation).
    static std::vector<std::string> listModeHome;
    /// Index of the page opened last; -1 before the first.
    static int lastIndex;

    /// Replaces the page order.
    static void Init(std::vector<std::string> list);
    /// Raises the home select event for `targetPage` with its neighbours and the direction, and
    /// remembers it as the last page.
    static void OnOpen(std::string_view targetPage);
};
