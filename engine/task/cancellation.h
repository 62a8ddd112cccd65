// Cancellation: a source owns the switch, tokens observe it. A cancelled wait ends with OperationCanceled.
//   engine::CancellationTokenSource cts;
//   co_await engine::Delay(2, cts.Token());   // throws OperationCanceled once cts.Cancel() runs
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Thrown out of a wait that was cancelled (by its token, or because its owner was destroyed).
struct OperationCanceled : std::exception {
    const char* what() const noexcept override { return "operation canceled"; }
};

namespace detail {
struct CancelState {
    bool canceled = false;
    std::vector<std::pair<int, std::function<void()>>> callbacks;
    int nextId = 1;
};
}  // namespace detail

class CancellationToken {
public:
    /// A token that is never cancelled.
    CancellationToken() = default;
    static CancellationToken None() { return {}; }
    bool IsCancellationRequested() const { return state_ && state_->canceled; }
    bool CanBeCanceled() const { return state_ != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceled();
    }
    /// Runs `cb` on cancel (at once when already cancelled). Returns an id for Unregister.
    int Register(std::function<void()> cb) const;
    void Unregister(int id) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::CancelState> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<detail::CancelState>()) {}
    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const { return state_->canceled; }
    /// Cancels once; registered callbacks run in registration order.
    void Cancel();
    /// A source cancelled when any of the given tokens is.
    static std::unique_ptr<CancellationTokenSource> CreateLinked(std::initializer_list<CancellationToken> tokens);

private:
    std::shared_ptr<detail::CancelState> state_;
};

}  // namespace engine
