// The base of the pages the page manager opens. A page closes itself (its close button, its close flow);
// the page manager never does. Closing runs the page's close callback once and parks the page in the page
// manager's hidden group, where it is not drawn, takes no touches and keeps hearing its events.
// The callback a page receives in its opening payload (UIArgs::callbackClose) is the one to keep here:
//   void UIReward::OnOpen(RewardViewArgs* args) { callbackClose = args->callbackClose; ... }
#pragma once

#include <functional>

#include "engine/core/component.h"

class UIBase : public engine::Component {
public:
    /// Run once by the next CloseUI; may be empty.
    std::function<void()> callbackClose;

    /// Runs and clears `callbackClose`, then parks the page.
    virtual void CloseUI();
};
