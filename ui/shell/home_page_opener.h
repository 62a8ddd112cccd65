// What a footer tab does when tapped: the home page's own opening (its feature's Open, with its refresh),
// registered by the feature, or else the plain opening every home page shares: slide to the page, show
// the footer and select its tab.
//   HomePageOpener::Register(kPageName, [self] { if (self) self->Open(); });   // in the feature's Init
//   HomePageOpener::Open(page);                                               // the footer's tab
#pragma once

#include <functional>
#include <string>
#include <string_view>

class HomePageOpener {
public:
    /// Makes `open` the way the home page `page` opens (replacing an earlier one).
    static void Register(std::string page, std::function<void()> open);
    /// Opens the home page `page` the way registered for it, or the plain way.
    static void Open(std::string_view page);
    /// The plain way: HomeNavigation::OnOpen, FooterControl::OnShow and FooterControl::OnSelect.
    static void OpenPlain(std::string_view page);
};
