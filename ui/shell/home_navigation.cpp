/*
 * Works out a home page's neighbours and slide direction from the page order, then raises the
 * select event with them. The order and the last index are static state that OnOpen relies on, so
 * Init has to fill the order first.
 */
#include "ui/shell/home_navigation.h"

#include <algorithm>

#include "core/events/event_manager.h"
#include "engine/time/frame_loop.h"
#include "ui/shell/home_events.h"

// Defined here, beside their reset: whoever uses them links this file and its hook.
std::vector<std::string> HomeNavigation::listModeHome;
int HomeNavigation::lastIndex = -1;

namespace {
// Initialising this constant is what adds the hook, which empties the order and sets the index
// back to -1.
const bool kResetHooked = [] {
    engine::FrameLoop::AddResetHook([] {
        HomeNavigation::listModeHome.clear();
        HomeNavigation::lastIndex = -1;
    });
    return true;
}();
}  // namespace

void HomeNavigation::Init(std::vector<std::string> list) { listModeHome = std::move(list); }

void HomeNavigation::OnOpen(std::string_view targetPage) {
    auto it = std::find(listModeHome.begin(), listModeHome.end(), targetPage);
    int i = it == listModeHome.end() ? -1 : static_cast<int>(it - listModeHome.begin());
    HomePageArgs args;
    args.targetPage = std::string(targetPage);
    // With pages A, B, C, opening B gives A and C as neighbours; opening A leaves leftPage empty.
    if (i > 0) args.leftPage = listModeHome[i - 1];
    if (i + 1 < static_cast<int>(listModeHome.size())) args.rightPage = listModeHome[i + 1];
    // Compared before lastIndex is updated: going from index 0 to 2 gives true, from 2 to 0 false,
    // and the first page opened gives true because lastIndex is -1.
    args.isMovingLeft = lastIndex < i;
    lastIndex = i;
    EventManager::TriggerEvent(HomeEvents::EVENT_HOME_ONSELECT_UI, &args);
}
