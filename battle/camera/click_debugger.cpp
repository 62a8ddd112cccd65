/*
 * Compares the touch's start time with the last one logged, so a press held over many frames is
 * logged once.
 */
#include "battle/camera/click_debugger.h"

#include "engine/core/log.h"
#include "engine/input/finger.h"

void ClickDebugger::Update() {
    const engine::Touch& touch = engine::Fingers::Get(0).currentTouch();
    if (!touch.valid || touch.startTime == lastStart_) return;
    lastStart_ = touch.startTime;
    engine::Log::Info("{}({:.0f}, {:.0f})", kLogPrefix, touch.startScreenPosition.x, touch.startScreenPosition.y);
}
