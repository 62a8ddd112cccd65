// The footer's tabs, each registered by its feature from the feature's own folder before the footer is
// built (the subsystem's registration): the home page it opens, its place in the row, its title and icon,
// its badge with the query that lights it, and the fly target its icon is. The footer names no feature.
//   FooterTab tab;
//   tab.page = kPageName;  tab.order = 40;  tab.titleKey = kTitleKey;  tab.icon = "icon_tab_mine";
//   tab.badge = UIFooter::kUnitRedDot;
//   tab.badgeQuery = [] { auto* self = Instance(); return self && self->HasNews(); };
//   FooterTabs::Register(std::move(tab));
// A tab opens its page through HomePageOpener, where the feature registers its own opening if it has one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/widgets/dynamic_control.h"

struct FooterTab {
    /// The home page the tab opens; the tab object is named UIFooter::kTabPrefix + page.
    std::string page;
    /// Tabs stand left to right by this number (equal numbers in the order they were registered).
    int order = 0;
    /// The localization key of the tab's label.
    std::string titleKey;
    /// The icon's sprite.
    std::string icon;
    /// The badge's object name, or empty for no badge. The footer's badge fields (UnitRedDot,
    /// TalentRedDot, UpgradeRedDot) hold the badge of their own name.
    std::string badge;
    /// Whether the badge shows, asked each time the footer shows or refreshes; empty for a badge nothing
    /// drives (it stays hidden).
    std::function<bool()> badgeQuery;
    /// The fly target the tab's icon is, if any.
    std::optional<DynamicTargetType> dynamicTarget;
};

class FooterTabs {
public:
    /// Adds `tab`, or replaces the tab registered for the same page.
    static void Register(FooterTab tab);
    /// Every registered tab, left to right.
    static std::vector<FooterTab> Ordered();
};
