#include "competition/common/meta_bridge.h"

#include "engine/core/log.h"

namespace meta_bridge {
void ShowTip(const std::string& content) { engine::Log::Warning("tip: {}", content); }
void GrantAndShow(const std::vector<RewardArgs>& rewards) { engine::Log::Warning("grant {} rewards", rewards.size()); }
void Popup(PopupArgs& args) { engine::Log::Warning("popup {}", args.target); }
void OnActing() {}
void StopActing() {}
}  // namespace meta_bridge
