#include "core/flow/game_flags.h"

#include "engine/time/frame_loop.h"

// Defined here, not inline in the header, so that whatever uses the flags links this file and its reset.
bool GameFlags::isOnDrag = false;
float GameFlags::tempPosX = 0;
float GameFlags::tempPosY = 0;
bool GameFlags::canTriggerTut = false;

namespace {
// The game's restart leaves the flags alone; a reset engine (a new test) starts with them cleared.
[[maybe_unused]] const int kResetHook = engine::FrameLoop::AddResetHook([] { GameFlags::Init(); });
}  // namespace

void GameFlags::Init() {
    isOnDrag = false;
    tempPosX = 0;
    tempPosY = 0;
    canTriggerTut = false;
}
