/*
 * Shows a number of seconds after a description and steps it by one each second until it meets the
 * target. OnCount and OnCountUp set the values, show them at once and start the ticks; Update
 * measures the time and calls the step for the current mode. A new call replaces a count in
 * progress.
 */
#include "ui/widgets/text_timer_handler.h"

#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "ui/common/common_utility.h"

void TextTimerHandler::Show() {
    if (textTimer) textTimer->SetText(describe + CommonUtility::GetTimeFormat(sec));
}

void TextTimerHandler::StartTicks(Mode mode) {
    mode_ = mode;
    untilTick_ = 1;
}

void TextTimerHandler::OnCount(int seconds, int target, std::string text) {
    sec = seconds;
    tragetSec = target;
    describe = std::move(text);
    Show();
    StartTicks(Mode::Down);
}

void TextTimerHandler::OnCountUp(int seconds, int target, std::string text) {
    sec = seconds;
    tragetSec = target;
    describe = std::move(text);
    Show();
    StartTicks(Mode::Up);
}

void TextTimerHandler::IEOnCount() {
    // The stop comes one tick after the target is shown. Counting from 3 to 0 shows 2, 1 and 0,
    // and the fourth tick ends it, so counting() stays true for that last second.
    if (tragetSec >= sec) {
        mode_ = Mode::None;
        return;
    }
    --sec;
    Show();
}

void TextTimerHandler::IEOnCountUp() {
    if (sec >= tragetSec) {
        mode_ = Mode::None;
        return;
    }
    ++sec;
    Show();
}

void TextTimerHandler::Update() {
    if (mode_ == Mode::None) return;
    // This is scaled time, so the count stands still while the game is paused.
    untilTick_ -= engine::Time::deltaTime();
    // A long frame makes up for missed ticks: with 0.4 left and a frame of 2.5 seconds it ticks
    // three times and leaves 0.9. Adding 1 instead of setting it keeps the remainder, and the mode
    // is checked again because a tick may end the count.
    while (mode_ != Mode::None && untilTick_ <= 0) {
        untilTick_ += 1;
        mode_ == Mode::Down ? IEOnCount() : IEOnCountUp();
    }
}
