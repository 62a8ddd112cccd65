// TEMPORARY: the few calls the competition features make on the item, reward, popup, tip and acting
// services, in one place until those services exist on main.
#pragma once

#include <string>
#include <vector>

#include "core/events/base_args.h"

/// One reward: the item id `reward` and its count `num`.
struct RewardArgs {
    std::string reward;
    int num = 0;
    bool operator==(const RewardArgs&) const = default;
};

class PopupArgs : public BaseArgs {
public:
    /// The popup's name.
    std::string target;
};

namespace meta_bridge {
void ShowTip(const std::string& content);
void GrantAndShow(const std::vector<RewardArgs>& rewards);
void Popup(PopupArgs& args);
void OnActing();
void StopActing();
}  // namespace meta_bridge
