/*
 * Tracks the latest marker to wake; OnDestroy clears the reference only if it still names this
 * marker, so an older one cannot unregister a newer.
 */
#include "battle_ui/input/ui_battle_input_tag.h"

#include "engine/time/frame_loop.h"

engine::Ref<UIBattleInputTag> UIBattleInputTag::current_;

namespace {
const bool kHooked = [] {
    engine::FrameLoop::AddResetHook([] { UIBattleInputTag::ClearCurrent(); });
    return true;
}();
}  // namespace

void UIBattleInputTag::Awake() { current_ = this; }

void UIBattleInputTag::OnDestroy() {
    if (current_.get() == this) current_.reset();
}
