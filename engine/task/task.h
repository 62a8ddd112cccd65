// Main-thread tasks on C++20 coroutines. A task starts running as soon as it is called and runs until
// its first wait; every continuation resumes inside the frame loop.
//   engine::Task<int> LoadLevel() {
//       co_await engine::Delay(0.5f);                         // scaled game time
//       co_await engine::Delay(1, engine::TimeKind::Unscaled);
//       co_await engine::NextFrame();
//       co_return 42;
//   }
//   int n = co_await LoadLevel();   // inside another task
//   LoadLevel().Forget();           // fire and forget: an exception is logged, never lost
// A wait started while an object's code runs (see TaskOwnerScope) ends with OperationCanceled when that
// object is destroyed, so a destroyed object's continuations never run. That holds across awaits of other
// tasks and completion sources too: a routine always resumes as its own object's code, whoever finished
// what it waited for.
// Compiler note (g++ 12): never build a brace-initialised aggregate temporary inside a co_await expression
// (`co_await Load(Args{a, b})`); it is destroyed twice. Name it first, or give the type a constructor.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/owner_scope.h"
#include "engine/task/cancellation.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

/// Logs an exception that no awaiter will see, naming the object whose code started the task.
void ReportUnobserved(std::exception_ptr e, const char* context, const std::shared_ptr<LifeToken>& owner = {});

/// The life token of the object whose code runs now (see TaskOwnerScope), or null.
inline std::shared_ptr<LifeToken> CurrentOwnerLife() {
    Object* o = TaskOwnerScope::Current();
    return o ? o->lifeToken() : nullptr;
}

/// Runs `h` as code of the object `owner` names (none when it is null or dead).
inline void ResumeAs(std::coroutine_handle<> h, const std::shared_ptr<LifeToken>& owner) {
    TaskOwnerScope scope(owner ? owner->object : nullptr);
    h.resume();
}

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;
    std::shared_ptr<LifeToken> creator;       // the object whose code started the task (for the log)
    std::shared_ptr<LifeToken> awaiterOwner;  // the object whose code awaits it
    bool detached = false;
    bool done = false;
    bool observed = false;

    PromiseBase() : creator(CurrentOwnerLife()) {}

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            auto& p = h.promise();
            p.done = true;
            if (p.continuation) {
                // The awaiter resumes as its own object's code, not as the code of whoever finished this
                // task, so its next waits still end when its own object is destroyed. It may destroy this
                // frame: nothing here touches `p` after the resume.
                auto continuation = p.continuation;
                auto owner = p.awaiterOwner;
                ResumeAs(continuation, owner);
                return;
            }
            if (p.detached) {
                if (p.exception) ReportUnobserved(p.exception, "a background task", p.creator);
                h.destroy();
            }
        }
        void await_resume() const noexcept {}
    };
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
};
template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object();
    void return_void() const noexcept {}
};

}  // namespace detail

/// An awaitable main-thread task. Move-only; dropping it without awaiting lets it run on detached.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})), awaiterLife_(std::move(o.awaiterLife_)) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Release();
            h_ = std::exchange(o.h_, {});
            awaiterLife_ = std::move(o.awaiterLife_);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool valid() const { return static_cast<bool>(h_); }
    /// Finished, with a value or an exception.
    bool IsCompleted() const { return !h_ || h_.promise().done; }
    bool IsFaulted() const { return h_ && h_.promise().done && h_.promise().exception; }
    /// Lets the task run on without an awaiter; an exception it ends with is logged.
    void Forget() { Release(); }

    /// The result of a finished task (rethrows its exception).
    decltype(auto) GetResult() {
        auto& p = h_.promise();
        p.observed = true;
        if (p.exception) std::rethrow_exception(p.exception);
        if constexpr (!std::is_void_v<T>) return std::move(*p.value);
    }

    bool await_ready() const noexcept { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> awaiting) noexcept {
        auto& p = h_.promise();
        p.continuation = awaiting;
        awaiterLife_ = detail::CurrentOwnerLife();
        p.awaiterOwner = awaiterLife_;
    }
    /// The result; OperationCanceled instead when the awaiting object was destroyed meanwhile.
    decltype(auto) await_resume() {
        if (awaiterLife_ && !awaiterLife_->object) {
            h_.promise().observed = true;
            throw OperationCanceled();
        }
        return GetResult();
    }

private:
    void Release() {
        if (!h_) return;
        auto& p = h_.promise();
        if (p.done) {
            if (p.exception && !p.observed) detail::ReportUnobserved(p.exception, "a task nobody awaited", p.creator);
            h_.destroy();
        } else {
            p.detached = true;
        }
        h_ = {};
    }
    Handle h_;
    std::shared_ptr<detail::LifeToken> awaiterLife_;  // the object whose code awaits this task
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace detail

/// A task already finished.
inline Task<> CompletedTask() { co_return; }
template <class T>
Task<T> FromResult(T value) {
    co_return value;
}

// ---------------------------------------------------------------- waits

enum class TimeKind { Scaled, Unscaled };

namespace detail {
enum class WaitKind { Delay, Frames, EndOfFrame, Until };
enum class WaitOutcome { Pending, Done, Canceled };

/// One suspended wait as the scheduler sees it.
struct WaitEntry {
    std::coroutine_handle<> handle;
    WaitKind kind = WaitKind::Delay;
    TimeKind timeKind = TimeKind::Scaled;
    double due = 0;       // Delay: time at which it ends
    int frame = 0;        // Frames: frame count at which it ends
    std::function<bool()> predicate;
    CancellationToken token;
    std::shared_ptr<LifeToken> owner;  // ends canceled once the owner dies
    bool hasOwner = false;
    WaitOutcome* outcome = nullptr;
};

void Schedule(WaitEntry entry);
double Now(TimeKind kind);
int FrameNow();

struct WaitAwaiter {
    WaitEntry entry;
    WaitOutcome outcome = WaitOutcome::Pending;
    bool await_ready() {
        if (entry.token.IsCancellationRequested()) {
            outcome = WaitOutcome::Canceled;
            return true;
        }
        if (entry.kind == WaitKind::Until && entry.predicate()) {
            outcome = WaitOutcome::Done;
            return true;
        }
        return false;
    }
    void await_suspend(std::coroutine_handle<> h) {
        entry.handle = h;
        entry.outcome = &outcome;
        if (Object* o = TaskOwnerScope::Current()) {
            entry.owner = o->lifeToken();
            entry.hasOwner = true;
        }
        Schedule(std::move(entry));
    }
    void await_resume() const {
        if (outcome == WaitOutcome::Canceled) throw OperationCanceled();
    }
};
}  // namespace detail

/// Waits `seconds` of scaled (default) or unscaled time; at least until the next frame.
detail::WaitAwaiter Delay(float seconds, TimeKind kind = TimeKind::Scaled, CancellationToken token = {});
detail::WaitAwaiter Delay(float seconds, CancellationToken token);
/// Waits milliseconds, like Delay.
detail::WaitAwaiter DelayMs(int milliseconds, TimeKind kind = TimeKind::Scaled, CancellationToken token = {});
/// Resumes in the next frame's task phase.
detail::WaitAwaiter NextFrame(CancellationToken token = {});
/// Resumes after `frames` frames.
detail::WaitAwaiter DelayFrames(int frames, CancellationToken token = {});
/// Resumes at the end of the current frame, after rendering.
detail::WaitAwaiter EndOfFrame(CancellationToken token = {});
/// Checks `predicate` once per frame in the task phase (the first check is the next frame unless it holds now).
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate, CancellationToken token = {});

// ---------------------------------------------------------------- completion sources

namespace detail {
template <class T>
struct TcsState {
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr exception;
    std::vector<std::pair<std::coroutine_handle<>, std::shared_ptr<LifeToken>>> waiters;  // with their owners
    bool completed() const { return value.has_value() || exception; }
    void ResumeAll() {
        auto w = std::move(waiters);
        waiters.clear();
        for (auto& [h, owner] : w) ResumeAs(h, owner);
    }
};
// Has a constructor on purpose: g++ 12 destroys a brace-initialised aggregate temporary inside a co_await
// expression twice, so awaiters (and anything built inside a co_await) must not be aggregates.
template <class T>
struct TcsAwaiter {
    explicit TcsAwaiter(std::shared_ptr<TcsState<T>> s) : state(std::move(s)) {}
    std::shared_ptr<TcsState<T>> state;
    std::shared_ptr<LifeToken> owner;
    bool await_ready() const { return state->completed(); }
    void await_suspend(std::coroutine_handle<> h) {
        owner = CurrentOwnerLife();
        state->waiters.emplace_back(h, owner);
    }
    decltype(auto) await_resume() const {
        if (owner && !owner->object) throw OperationCanceled();  // its object died while it waited
        if (state->exception) std::rethrow_exception(state->exception);
        if constexpr (!std::is_void_v<T>) return *state->value;
    }
};
}  // namespace detail

/// A task finished from outside: waiters resume inside SetResult.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<detail::TcsState<T>>()) {}
    Task<T> GetTask() const { return Wait(state_); }
    bool IsCompleted() const { return state_->completed(); }
    template <class U = T>
    bool TrySetResult(U&& v) requires(!std::is_void_v<T>) {
        if (state_->completed()) return false;
        state_->value.emplace(std::forward<U>(v));
        state_->ResumeAll();
        return true;
    }
    bool TrySetResult() requires std::is_void_v<T> {
        if (state_->completed()) return false;
        state_->value.emplace(true);
        state_->ResumeAll();
        return true;
    }
    bool TrySetException(std::exception_ptr e) {
        if (state_->completed()) return false;
        state_->exception = e;
        state_->ResumeAll();
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceled())); }

private:
    static Task<T> Wait(std::shared_ptr<detail::TcsState<T>> s) {
        // A named awaiter: GCC 12 destroys a braced temporary awaiter twice, which dropped one
        // reference too many to the shared state.
        detail::TcsAwaiter<T> awaiter{std::move(s)};
        co_return co_await awaiter;
    }
    std::shared_ptr<detail::TcsState<T>> state_;
};

// ---------------------------------------------------------------- combinators

/// Finishes when all have finished; rethrows the first exception (in argument order).
inline Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            co_await t;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}
template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto& t : tasks) results.push_back(co_await t);
    co_return results;
}
template <class... Ts>
Task<> WhenAll(Task<>&& first, Ts&&... rest) {
    std::vector<Task<>> v;
    v.push_back(std::move(first));
    (v.push_back(std::move(rest)), ...);
    co_await WhenAll(std::move(v));
}

/// Finishes with the index of the first task to finish (the others run on).
Task<int> WhenAny(std::vector<Task<>> tasks);

// ---------------------------------------------------------------- blocking

/// Pumps posted main-thread work and waits until `task` finishes (for synchronous loads); also from inside
/// a task's continuation. Frame waits (next frame, end of frame, frame counts) of every task are treated as
/// due; scaled and unscaled delays still follow the frame clock, which does not move meanwhile, so a task
/// that needs time to pass gives up after the timeout.
void BlockUntilDone(const std::function<bool()>& done, double timeoutSeconds);
template <class T>
T RunSync(Task<T> task, double timeoutSeconds = 10) {
    BlockUntilDone([&] { return task.IsCompleted(); }, timeoutSeconds);
    if (!task.IsCompleted()) throw OperationCanceled();
    return task.GetResult();
}

/// Queues `fn` to run on the main thread in the next task phase (safe from any thread).
void PostToMainThread(std::function<void()> fn);

/// Number of waits not yet resumed (diagnostics, stall detection in tests).
size_t PendingWaitCount();

}  // namespace engine
