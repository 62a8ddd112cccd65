#include "ui/tutorial/tut_system.h"

#include "engine/time/frame_loop.h"

// Defined here, not inline in the header, so that whatever uses the flag links this file and its reset.
bool TutSystem::isStart = false;

namespace {
// Whether the tutorial started belongs to one run of the game.
[[maybe_unused]] const int kResetHook = engine::FrameLoop::AddResetHook([] { TutSystem::isStart = false; });
}  // namespace

// TODO(tutorial): Init (called when first started: subscribes the trigger event and sets isStart), the step
// dispatcher and its building blocks.
