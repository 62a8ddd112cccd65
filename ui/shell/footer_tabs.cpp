/*
 * Keeps one list of tabs, at most one per page, which features fill and the footer's builder reads
 * in display order.
 */
#include "ui/shell/footer_tabs.h"

#include <algorithm>

#include "engine/time/reset_on_engine_reset.h"

namespace {
std::vector<FooterTab>& Tabs() {
    static engine::ResetOnEngineReset<std::vector<FooterTab>> tabs;
    return *tabs;
}
}  // namespace

void FooterTabs::Register(FooterTab tab) {
    auto& tabs = Tabs();
    auto same = std::find_if(tabs.begin(), tabs.end(), [&](const FooterTab& t) { return t.page == tab.page; });
    // Replacing in place keeps the tab's position in the list, which decides between equal orders.
    if (same != tabs.end())
        *same = std::move(tab);
    else
        tabs.push_back(std::move(tab));
}

std::vector<FooterTab> FooterTabs::Ordered() {
    std::vector<FooterTab> tabs = Tabs();
    // Sorting a copy leaves the registration order intact. Orders 20, 10, 20 come out as 10, first
    // 20, second 20.
    std::stable_sort(tabs.begin(), tabs.end(), [](const FooterTab& a, const FooterTab& b) { return a.order < b.order; });
    return tabs;
}
