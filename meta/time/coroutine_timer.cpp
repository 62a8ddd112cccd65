/*
 * Runs a callback after a wait, once or repeatedly, as a coroutine tied to an owner component. The
 * public starters choose a kind of wait and pass it to Run, which launches the routine and returns
 * a handle. Handle and routine share one State: Stop clears its flag and cancels the wait, and the
 * routine clears the flag when it ends.
 */
#include "meta/time/coroutine_timer.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "engine/time/time.h"

struct CoroutineTimer::Handle::State {
    // Stays null for a timer refused because its owner was inactive.
    std::unique_ptr<engine::CancellationTokenSource> stop;
    bool running = true;
};

void CoroutineTimer::Handle::Stop() {
    // Makes Stop harmless on an empty handle, a finished timer or a second call.
    if (!state_ || !state_->running) return;
    // Cleared before Cancel, so anything the cancellation sets off already sees a stopped timer.
    state_->running = false;
    if (state_->stop) state_->stop->Cancel();
}

bool CoroutineTimer::Handle::IsRunning() const { return state_ && state_->running; }

CoroutineTimer::Handle CoroutineTimer::NextFrame(engine::Component& owner, std::function<void()> callback) {
    // The 0 is a filler: the EndOfFrame wait does not use the duration.
    return Run(owner, Kind::EndOfFrame, 0, false, std::move(callback));
}

CoroutineTimer::Handle CoroutineTimer::Start(engine::Component& owner, float duration, bool repeat,
                                             std::function<void()> callback) {
    // Counts scaled time, so it follows the game's time scale; StartRealtime does not.
    return Run(owner, Kind::GameTime, duration, repeat, std::move(callback));
}

CoroutineTimer::Handle CoroutineTimer::StartRealtime(engine::Component& owner, float time,
                                                     std::function<void()> callback) {
    return Run(owner, Kind::RealTime, time, false, std::move(callback));
}

CoroutineTimer::Handle CoroutineTimer::Run(engine::Component& owner, Kind kind, float duration, bool repeat,
                                           std::function<void()> callback) {
    Handle handle;
    handle.state_ = std::make_shared<Handle::State>();
    if (!owner.isActiveAndEnabled()) {
        // As a routine cannot start on an inactive object: it would only be cancelled at the next disable.
        engine::Log::Warning("a timer on the inactive '{}' was not started", owner.name());
        handle.state_->running = false;
        return handle;
    }
    // Two things can cancel the wait: Stop on the handle, or the owner being disabled.
    handle.state_->stop = engine::CancellationTokenSource::CreateLinked({owner.disableCancellationToken()});
    engine::CancellationToken token = handle.state_->stop->Token();

    // A static function with by-value parameters, because the coroutine outlives Run and needs its
    // own copies.
    struct Routine {
        static engine::Task<> Body(Kind kind, float duration, bool repeat, std::function<void()> callback,
                                   engine::CancellationToken token, std::shared_ptr<Handle::State> state) {
            try {
                do {
                    switch (kind) {
                        case Kind::EndOfFrame:
                            co_await engine::EndOfFrame(token);
                            break;
                        case Kind::GameTime:
                            co_await engine::Delay(duration, engine::TimeKind::Scaled, token);
                            break;
                        case Kind::RealTime: {
                            // Fixed once when the wait begins: at 100.0 with a duration of 2.5, it
                            // ends from 102.5 on, less a tiny tolerance for rounding.
                            double due = engine::Time::unscaledTimeAsDouble() + duration;
                            std::function<bool()> reached = [due] {
                                return engine::Time::unscaledTimeAsDouble() >= due - 1e-9;
                            };
                            co_await engine::WaitUntil(reached, token);
                            break;
                        }
                    }
                    // Catches a Stop that came after the wait had completed, so the callback is
                    // not run. The loop condition does the same for a Stop made inside the
                    // callback.
                    if (!state->running) break;
                    if (callback) callback();
                } while (repeat && state->running);
            } catch (const engine::OperationCanceled&) {
            }
            // Also reached after a cancellation, so IsRunning turns false when the owner is
            // disabled.
            state->running = false;
        }
    };
    // The waits belong to the owner: destroying it ends them, whoever else holds the handle.
    engine::TaskOwnerScope scope(&owner);
    // The routine holds its own share of the state, so the timer runs on if the caller drops the
    // handle.
    Routine::Body(kind, duration, repeat, std::move(callback), token, handle.state_).Forget();
    return handle;
}
