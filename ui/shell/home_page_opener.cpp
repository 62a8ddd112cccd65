/*
 * Maps page names to opening functions and falls back to a shared sequence for the rest. Open
 * looks the page up on each call, so a later Register takes effect at the next tap.
 */
#include "ui/shell/home_page_opener.h"

#include <unordered_map>

#include "engine/time/reset_on_engine_reset.h"
#include "ui/shell/footer_control.h"
#include "ui/shell/home_navigation.h"

namespace {
std::unordered_map<std::string, std::function<void()>>& Openers() {
    static engine::ResetOnEngineReset<std::unordered_map<std::string, std::function<void()>>> openers;
    return *openers;
}
}  // namespace

void HomePageOpener::Register(std::string page, std::function<void()> open) { Openers()[std::move(page)] = std::move(open); }

void HomePageOpener::Open(std::string_view page) {
    auto it = Openers().find(std::string(page));
    // An empty function registered for a page counts as none and leads to the plain opening.
    if (it != Openers().end() && it->second) {
        // Registering the same page again assigns over the stored function, so the copy keeps the
        // running one alive.
        auto open = it->second;  // it may register again while it runs
        open();
        return;
    }
    OpenPlain(page);
}

void HomePageOpener::OpenPlain(std::string_view page) {
    HomeNavigation::OnOpen(page);
    FooterControl::OnShow();
    FooterControl::OnSelect(page);
}
