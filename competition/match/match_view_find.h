// The search scene before a tournament's first stage: the user's card and a players-found counter that
// climbs from a random start to the full field of 32 in uneven steps, with hesitations, within a time limit.
//   find.SetData(MatchSystem::ToInfo(user), /*delay=*/2, [] { /* 32 of 32 found */ });
// The count: a start of 1 to 30 (a start of 21 or more waits 300 to 699 ms first); then, until 32 or the
// limit, a wait of 100 ms to 99 + count / 32 x 400 ms, a step of 1 to a cap that grows from 1 towards
// max(2, 8 - count / 5) as the time runs out, a hesitation of 200 to 599 ms now and then (more often as the
// count rises) and, from 29 with more than 30 % of the time left, a wait of 300 to 699 ms. It always ends on
// "32/32", at the first check after the limit at the latest (the last step's waits can carry it up to
// about 1.1 s past it), and then calls back. At most one count runs: SetData cancels the one before, and so
// does disabling the view; a cancelled count never calls back. The clock, the waits and the draws come from
// `source` (real time by default, see FindCounterSource).
#pragma once

#include <functional>
#include <memory>

#include "competition/match/find_counter_source.h"
#include "competition/match/match_events.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"

namespace engine {
class Text;
}
class MatchViewSlot;

class MatchViewFind : public engine::Component {
public:
    /// The field the counter climbs to (a constant of the view, not the tournament's PlayerCount).
    static constexpr int kTotal = 32;
    /// Between the count and the total, as the game's other counts write it.
    static constexpr const char* kSeparator = "/";

    MatchViewFind() { wantsFrameCalls_ = false; }

    engine::Ref<MatchViewSlot> player;
    engine::Ref<engine::Text> text_count;
    /// The running count's cancellation, null when none runs.
    std::unique_ptr<engine::CancellationTokenSource> _cts;
    /// The clock and the draws of the count.
    std::shared_ptr<FindCounterSource> source = FindCounterSource::RealTime();

    // The state of the last count (for the views and tests).
    int currentValue = 0;
    double endTimeLimit = 0;
    float remainingTimePercent = 0;

    /// Shows the user's card and starts a new count with `delay` seconds as its limit.
    void SetData(const MatchPlayerInfo& args, float delay, std::function<void()> callback);
    /// The count itself (see the top of the file).
    engine::Task<> UpdateCounterAsync(float maxDuration, std::function<void()> callback,
                                      engine::CancellationToken token);

    /// The largest step at `count`: max(2, 8 - count / 5).
    static int LargestStep(int count);
    /// The step cap at `count` with `progress` (0..1) of the time gone: ceil(1 + (LargestStep - 1) x progress).
    static int StepCap(int count, float progress);
    /// The upper bound (excluded) of a step's wait at `count`: 100 + round-half-even(count / 32 x 400).
    static int StepWaitEnd(int count);

protected:
    void OnDisable() override;

private:
    void ShowCount(int count);
    void Cancel();
};

/// Builds the search view into `root`: a caption, the user's card and the counter.
MatchViewFind& BuildMatchViewFind(engine::GameObject& root);
