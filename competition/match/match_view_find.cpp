/*
 * Shows a player card and a count that climbs in random steps to the full field, then calls back.
 * SetData cancels the count in progress before it starts another, since both would write the same
 * current value and text. Each pass of the loop waits, adds a step sized by the time used up, and
 * may pause again. The count ends when the field is full or the time is up, whichever comes first,
 * and both ends show the full total.
 */
#include "competition/match/match_view_find.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "competition/match/match_view_slot.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/ui_localization.h"

namespace {

// The count's draws (milliseconds and counts; upper bounds excluded).
constexpr int kStartMin = 1, kStartEnd = 31;
// Starts of 21 to 30, ten of the thirty possible, wait once before counting on.
constexpr int kLateStart = 21;
constexpr int kPauseMin = 300, kPauseEnd = 700;
constexpr int kStepWaitMin = 100;
constexpr int kHesitationMin = 200, kHesitationEnd = 600;
constexpr int kNearEnd = 29;
constexpr float kNearEndTimeLeft = 0.3f;
constexpr float kHesitationBase = 0.3f, kHesitationGrowth = 0.4f;
constexpr const char* kCaptionKey = "match/finding";

}  // namespace

// Steps shrink as the field fills: 8 at count 1, 4 at 20, 2 at 30.
int MatchViewFind::LargestStep(int count) { return std::max(2, 8 - count / 5); }

// Grows from 1 at the start to LargestStep when the time is up. At count 10 and progress 0.5 it is
// 1 + 5 * 0.5 = 3.5, rounded up to 4.
int MatchViewFind::StepCap(int count, float progress) {
    const float cap = 1.0f + static_cast<float>(LargestStep(count) - 1) * progress;
    return static_cast<int>(std::ceil(cap));
}

// Excluded upper bound of a step's wait. With a total of 32, count 16 gives 100 + 200 = 300, and
// count 1 gives 12.5, rounded to 12, so 112. A count of at least 1 keeps the range from being
// empty.
int MatchViewFind::StepWaitEnd(int count) {
    // The share of the field found, times 400 ms, in single precision; halves go to the even neighbour.
    const float extra = static_cast<float>(count) / static_cast<float>(kTotal) * 400.0f;
    return kStepWaitMin + static_cast<int>(std::nearbyint(extra));
}

void MatchViewFind::ShowCount(int count) {
    if (text_count) text_count->SetText(std::to_string(count) + kSeparator + std::to_string(kTotal));
}

void MatchViewFind::Cancel() {
    if (!_cts) return;
    _cts->Cancel();
    _cts.reset();
}

void MatchViewFind::SetData(const MatchPlayerInfo& args, float delay, std::function<void()> callback) {
    if (player) player->Init(args);
    Cancel();
    _cts = std::make_unique<engine::CancellationTokenSource>();
    UpdateCounterAsync(delay, std::move(callback), _cts->Token()).Forget();
}

void MatchViewFind::OnDisable() { Cancel(); }

engine::Task<> MatchViewFind::UpdateCounterAsync(float maxDuration, std::function<void()> callback,
                                                 engine::CancellationToken token) {
    engine::Ref<MatchViewFind> self = this;
    // The source is held here, so a count outlives a change of the view's source.
    std::shared_ptr<FindCounterSource> clock = source ? source : FindCounterSource::RealTime();
    try {
        currentValue = clock->Range(kStartMin, kStartEnd);
        ShowCount(currentValue);
        endTimeLimit = clock->Now() + maxDuration;
        if (currentValue >= kLateStart) co_await clock->WaitMs(clock->Range(kPauseMin, kPauseEnd), token);
        // A delay of 0 skips the loop, so the division by maxDuration below is never reached with
        // it.
        while (self && currentValue < kTotal && clock->Now() < endTimeLimit) {
            token.ThrowIfCancellationRequested();
            co_await clock->WaitMs(clock->Range(kStepWaitMin, StepWaitEnd(currentValue)), token);
            remainingTimePercent = static_cast<float>((endTimeLimit - clock->Now()) / maxDuration);
            // The wait may run past the limit, making the remaining share negative; the clamp
            // keeps the step cap within LargestStep.
            const float progress = std::clamp(1.0f - remainingTimePercent, 0.0f, 1.0f);
            const int step = clock->Range(1, StepCap(currentValue, progress) + 1);
            currentValue = std::min(currentValue + step, kTotal);
            ShowCount(currentValue);
            const float share = std::min(static_cast<float>(currentValue) / kTotal, 1.0f);
            // The threshold climbs with the count, from just above 0.3 to 0.7; at 16 of 32 it is
            // 0.5.
            if (clock->Value() < kHesitationBase + kHesitationGrowth * share)
                co_await clock->WaitMs(clock->Range(kHesitationMin, kHesitationEnd), token);
            // Holds back a count that is nearly full while over 30 percent of the time is left, as
            // a full count ends the loop early.
            if (currentValue >= kNearEnd && remainingTimePercent > kNearEndTimeLeft)
                co_await clock->WaitMs(clock->Range(kPauseMin, kPauseEnd), token);
        }
        // Catches a cancel that came during the last pass, after the loop's own check.
        token.ThrowIfCancellationRequested();
    } catch (const engine::OperationCanceled&) {
        co_return;  // superseded or disabled: quietly, without the callback
    }
    if (!self) co_return;
    // When time runs out at 25, say, the display jumps straight to the total before the callback.
    currentValue = kTotal;
    ShowCount(kTotal);
    if (callback) callback();
}

MatchViewFind& BuildMatchViewFind(engine::GameObject& root) {
    auto& find = root.AddComponent<MatchViewFind>();
    engine::GameObject& caption = ui::Box(root, "Caption", {0, 520}, {960, 100});
    ui::LocalizedLabel(caption, "Text", kCaptionKey, ui::theme::kFontTitle, engine::TextAnchor::MiddleCenter,
                       ui::theme::kPageAccent);
    engine::GameObject& card = ui::Box(root, "Player", {0, 60}, {400, 560});
    find.player = &BuildMatchViewSlot(card, {400, 560});
    engine::GameObject& count = ui::Box(root, "CountBox", {0, -340}, {600, 130});
    ui::Panel(count, "", ui::theme::Alpha(ui::theme::kBar, 220));
    // This fixed text stands until the first ShowCount and has to agree with kTotal and
    // kSeparator.
    find.text_count = &ui::Label(count, "TextCount", "0/32", ui::theme::kFontDisplay, engine::TextAnchor::MiddleCenter,
                                 ui::theme::kTextCounter);
    return find;
}
