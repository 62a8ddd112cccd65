/*
 * Holds suspended coroutines until the frame loop finds them finished or cancelled, then resumes
 * them. Functions such as Delay only fill in an entry; suspending hands it to Schedule, and
 * RunPass or RunEndOfFramePhase later evaluates it, writes the outcome into the awaiter and
 * resumes the handle. Cancelling a token sets a shared flag that the next evaluation reads, so the
 * coroutine wakes in a phase and not inside Cancel. Only the posted queue has a lock; wait lists
 * and cancellation state must stay on the main thread.
 */
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/task/task.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "engine/task/scheduler_phases.h"

namespace engine {

namespace {
struct SchedulerState {
    std::vector<detail::WaitEntry> waits;
    std::vector<detail::WaitEntry> endOfFrame;
    std::mutex postMutex;
    std::vector<std::function<void()>> posted;
    bool running = false;
    size_t passLimit = 0;  // waits [0, passLimit) belong to the running pass
    bool forceFrames = false;
};
SchedulerState& S() {
    static SchedulerState s;
    return s;
}

// Absorbs rounding in the accumulated clock: with due 0.5 and a clock at 0.49999995 the delay ends
// now instead of one frame later.
constexpr double kTimeSlack = 1e-7;

// Cancellation and owner death are tested before the condition, so they win over a wait that is
// also due, and a predicate never runs once its owner is gone.
detail::WaitOutcome Evaluate(detail::WaitEntry& e, bool forceFrames) {
    using detail::WaitOutcome;
    if (e.token.IsCancellationRequested()) return WaitOutcome::Canceled;
    if (e.hasOwner && (!e.owner || !e.owner->object)) return WaitOutcome::Canceled;
    switch (e.kind) {
        case detail::WaitKind::Delay:
            // forceFrames lifts only the frame test; the clock must still reach the due time.
            if ((forceFrames || detail::FrameNow() >= e.frame) && detail::Now(e.timeKind) + kTimeSlack >= e.due)
                return WaitOutcome::Done;
            return WaitOutcome::Pending;
        case detail::WaitKind::Frames:
            return forceFrames || detail::FrameNow() >= e.frame ? WaitOutcome::Done : WaitOutcome::Pending;
        case detail::WaitKind::EndOfFrame:
            return WaitOutcome::Done;
        case detail::WaitKind::Until:
            try {
                return e.predicate() ? WaitOutcome::Done : WaitOutcome::Pending;
            } catch (const std::exception& ex) {
                Log::Error("wait condition threw: {}", ex.what());
                return WaitOutcome::Canceled;
            } catch (...) {
                Log::Error("wait condition threw");
                return WaitOutcome::Canceled;
            }
    }
    return WaitOutcome::Pending;
}

// The outcome pointer leads into the suspended awaiter, so it is written before resume, which may
// destroy that coroutine frame. The owner scope makes waits started by the continuation belong to
// the same object.
void Resume(detail::WaitEntry& e, detail::WaitOutcome outcome) {
    *e.outcome = outcome;
    Object* owner = e.hasOwner && e.owner ? e.owner->object : nullptr;
    TaskOwnerScope scope(owner);
    e.handle.resume();
}

void DrainPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(S().postMutex);
        // Swapping under the lock lets the functions run without it, so one of them may post again
        // without deadlock; that new work waits for the next drain.
        work.swap(S().posted);
    }
    for (auto& fn : work) {
        try {
            fn();
        } catch (const std::exception& ex) {
            Log::Error("posted main-thread work threw: {}", ex.what());
        } catch (...) {
            Log::Error("posted main-thread work threw");
        }
    }
}

/// One pass over the waits that existed when it started; waits added meanwhile wait for the next pass.
/// A pass started from inside a continuation (a blocking wait there) only walks the waits added after the
/// running pass began, which the running pass leaves alone.
void RunPass(bool forceFrames) {
    auto& s = S();
    // A nested pass starts where the running one ends: if the outer pass covers 5 waits and a
    // continuation adds 2 before blocking, the inner pass walks [5, 7).
    size_t begin = s.running ? s.passLimit : 0;
    size_t n = s.waits.size();
    if (begin >= n) return;
    bool outermost = !s.running;
    size_t outerLimit = s.passLimit;
    s.running = true;
    s.passLimit = n;
    // Pending entries slide down to this index. Given four waits where 0 and 2 finish and one is
    // added meanwhile, 1 and 3 move to slots 0 and 1, the new one moves from 4 to 2, and the size
    // becomes 3.
    size_t write = begin;
    for (size_t i = begin; i < n; ++i) {
        auto outcome = Evaluate(s.waits[i], forceFrames);
        if (outcome == detail::WaitOutcome::Pending) {
            if (write != i) s.waits[write] = std::move(s.waits[i]);
            ++write;
            continue;
        }
        // Moved out first because the continuation may schedule waits and reallocate the vector,
        // which would leave a reference into it dangling.
        detail::WaitEntry taken = std::move(s.waits[i]);
        Resume(taken, outcome);
    }
    // Entries [write, n) are spent; keep those added during the pass.
    size_t added = s.waits.size() - n;
    for (size_t k = 0; k < added; ++k) s.waits[write + k] = std::move(s.waits[n + k]);
    s.waits.resize(write + added);
    // Gives the outer pass its own limit back, so a second blocking wait inside it starts from the
    // right place.
    s.passLimit = outerLimit;
    if (outermost) s.running = false;
}
}  // namespace

namespace detail {

namespace {
std::string OwnerText(const std::shared_ptr<LifeToken>& owner) {
    if (!owner) return "";
    Object* o = owner->object;
    if (!o) return " started by an object destroyed since";
    if (auto* c = dynamic_cast<Component*>(o)) return fmt::format(" started by '{}'", c->gameObject().name());
    if (auto* g = dynamic_cast<GameObject*>(o)) return fmt::format(" started by '{}'", g->name());
    return fmt::format(" started by object #{}", o->GetInstanceID());
}
}  // namespace

// Rethrowing is how the exception's type is recovered, so the pointer must not be null.
// OperationCanceled has to be caught first, since it is also a std::exception.
void ReportUnobserved(std::exception_ptr e, const char* context, const std::shared_ptr<LifeToken>& owner) {
    try {
        std::rethrow_exception(e);
    } catch (const OperationCanceled&) {
        // A cancelled task that nobody awaits is the normal end of a stopped routine.
    } catch (const std::exception& ex) {
        Log::Error("unobserved exception in {}{}: {}", context, OwnerText(owner), ex.what());
    } catch (...) {
        Log::Error("unobserved exception in {}{}: unknown", context, OwnerText(owner));
    }
}

void Schedule(WaitEntry entry) {
    if (entry.kind == WaitKind::EndOfFrame)
        S().endOfFrame.push_back(std::move(entry));
    else
        S().waits.push_back(std::move(entry));
}

double Now(TimeKind kind) {
    return kind == TimeKind::Scaled ? Time::timeAsDouble() : Time::unscaledTimeAsDouble();
}
int FrameNow() { return Time::frameCount(); }

// Posted work goes first so that conditions it makes true are seen by the pass in the same frame.
void RunTaskPhase() {
    DrainPosted();
    RunPass(false);
}

void RunEndOfFramePhase() {
    // Taking the list out first means an end-of-frame wait started by a continuation lands in a
    // fresh list and resumes at the next call, not in this loop. Evaluate never answers Pending
    // for this kind, so no entry is lost.
    auto list = std::move(S().endOfFrame);
    S().endOfFrame.clear();
    for (auto& e : list) Resume(e, Evaluate(e, false));
}

// Skips Evaluate and resumes everything as cancelled. The round limit keeps a routine that catches
// the cancellation and waits again from holding the loop forever. Posted functions are dropped
// without running.
void CancelAllWaits() {
    // Continuations may start new waits while unwinding; those are cancelled too.
    for (int round = 0; round < 64; ++round) {
        auto waits = std::move(S().waits);
        auto eof = std::move(S().endOfFrame);
        S().waits.clear();
        S().endOfFrame.clear();
        if (waits.empty() && eof.empty()) break;
        for (auto& e : waits) Resume(e, WaitOutcome::Canceled);
        for (auto& e : eof) Resume(e, WaitOutcome::Canceled);
    }
    std::lock_guard lock(S().postMutex);
    S().posted.clear();
}

}  // namespace detail

namespace {
// The due time counts from this call, not from the co_await. The frame guard makes even a zero or
// negative delay last until the next frame: made in frame 10, it cannot end before frame 11.
detail::WaitAwaiter MakeDelay(double seconds, TimeKind kind, CancellationToken token) {
    detail::WaitAwaiter a;
    a.entry.kind = detail::WaitKind::Delay;
    a.entry.timeKind = kind;
    a.entry.due = detail::Now(kind) + (seconds > 0 ? seconds : 0);
    a.entry.frame = detail::FrameNow() + 1;
    a.entry.token = std::move(token);
    return a;
}
}  // namespace

detail::WaitAwaiter Delay(float seconds, TimeKind kind, CancellationToken token) {
    return MakeDelay(seconds, kind, std::move(token));
}
detail::WaitAwaiter Delay(float seconds, CancellationToken token) {
    return MakeDelay(seconds, TimeKind::Scaled, std::move(token));
}
detail::WaitAwaiter DelayMs(int milliseconds, TimeKind kind, CancellationToken token) {
    // Dividing by a double keeps the fraction: 250 ms becomes 0.25 s, where integer division would
    // give 0.
    return MakeDelay(milliseconds / 1000.0, kind, std::move(token));
}
detail::WaitAwaiter DelayFrames(int frames, CancellationToken token) {
    detail::WaitAwaiter a;
    a.entry.kind = detail::WaitKind::Frames;
    // Counts below 1 are raised to 1, so the wait cannot end in the frame that started it; 3
    // frames from frame 10 end in frame 13.
    a.entry.frame = detail::FrameNow() + (frames < 1 ? 1 : frames);
    a.entry.token = std::move(token);
    return a;
}
detail::WaitAwaiter NextFrame(CancellationToken token) { return DelayFrames(1, std::move(token)); }
detail::WaitAwaiter EndOfFrame(CancellationToken token) {
    detail::WaitAwaiter a;
    a.entry.kind = detail::WaitKind::EndOfFrame;
    a.entry.token = std::move(token);
    return a;
}
// An exception from the first check, made before suspending, reaches the awaiting coroutine as it
// is; one from a later check is logged and becomes OperationCanceled.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    detail::WaitAwaiter a;
    a.entry.kind = detail::WaitKind::Until;
    a.entry.predicate = std::move(predicate);
    a.entry.token = std::move(token);
    return a;
}
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate, CancellationToken token) {
    return WaitUntil([p = std::move(predicate)] { return !p(); }, std::move(token));
}

namespace {
// Parameters are taken by value because this coroutine outlives the call that starts it. The
// source's copies share one state, and only the first TrySetResult takes effect; a failed task
// counts as finished too.
Task<> WatchForAny(Task<> t, int index, TaskCompletionSource<int> tcs) {
    try {
        co_await t;
    } catch (...) {
        // WhenAny only tells which task ended first: nobody can see this failure, so it is logged.
        detail::ReportUnobserved(std::current_exception(), "a task given to WhenAny");
    }
    tcs.TrySetResult(index);
}
}  // namespace

// Watchers start in order and run at once, so among tasks already finished the lowest index wins.
// The list must not be empty, since only a watcher sets the result.
Task<int> WhenAny(std::vector<Task<>> tasks) {
    TaskCompletionSource<int> tcs;
    for (size_t i = 0; i < tasks.size(); ++i) WatchForAny(std::move(tasks[i]), static_cast<int>(i), tcs).Forget();
    co_return co_await tcs.GetTask();
}

// The timeout uses the real clock because game time stands still here. Giving up returns normally,
// so the caller must check completion again, as RunSync does. Testing done() after each stage
// avoids running more work than needed.
void BlockUntilDone(const std::function<bool()>& done, double timeoutSeconds) {
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
        DrainPosted();
        if (done()) break;
        RunPass(true);
        if (done()) break;
        detail::RunEndOfFramePhase();
        if (done()) break;
        auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (elapsed > timeoutSeconds) {
            Log::Error("blocking wait gave up after {:.1f} s", elapsed);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void PostToMainThread(std::function<void()> fn) {
    std::lock_guard lock(S().postMutex);
    S().posted.push_back(std::move(fn));
}

size_t PendingWaitCount() { return S().waits.size() + S().endOfFrame.size(); }

// Ids start at 1, so 0 can mean that nothing was stored, and Unregister ignores it. On a token
// already cancelled, an exception from the callback reaches the caller instead of the log.
int CancellationToken::Register(std::function<void()> cb) const {
    if (!state_) return 0;
    if (state_->canceled) {
        cb();
        return 0;
    }
    int id = state_->nextId++;
    state_->callbacks.emplace_back(id, std::move(cb));
    return id;
}

// Has no effect on callbacks of a Cancel in progress, which has already taken the list.
void CancellationToken::Unregister(int id) const {
    if (!state_ || id == 0) return;
    auto& cbs = state_->callbacks;
    for (auto it = cbs.begin(); it != cbs.end(); ++it)
        if (it->first == id) {
            cbs.erase(it);
            return;
        }
}

void CancellationTokenSource::Cancel() {
    if (state_->canceled) return;
    // Set before the callbacks run, so a nested Cancel returns at once and a nested Register runs
    // its callback immediately. The loop uses only the local list, which callbacks therefore
    // cannot disturb.
    state_->canceled = true;
    auto cbs = std::move(state_->callbacks);
    state_->callbacks.clear();
    for (auto& [id, cb] : cbs) {
        try {
            cb();
        } catch (const std::exception& ex) {
            Log::Error("cancellation callback threw: {}", ex.what());
        } catch (...) {
            Log::Error("cancellation callback threw an unknown exception");
        }
    }
}

std::unique_ptr<CancellationTokenSource> CancellationTokenSource::CreateLinked(
    std::initializer_list<CancellationToken> tokens) {
    auto src = std::make_unique<CancellationTokenSource>();
    // A weak reference keeps the parent tokens from holding the linked state alive. If a given
    // token is already cancelled, Register runs the lambda at once and the returned source starts
    // out cancelled.
    std::weak_ptr<detail::CancelState> weak = src->state_;
    for (const auto& t : tokens) {
        t.Register([weak] {
            if (auto s = weak.lock()) {
                // Borrows the shared state to reach Cancel, since the source may be gone while its
                // tokens still hold that state.
                CancellationTokenSource tmp;
                tmp.state_ = s;
                tmp.Cancel();
            }
        });
    }
    return src;
}

}  // namespace engine
