// A multicast event of the SDK, apart from the game's event bus: handlers are added and removed by the id
// that adding returns, and raising calls every handler present when the raise began, in the order they were
// added. Adding and removing lock, so they are safe from any thread; raising copies the list and calls
// without the lock, so a handler may add or remove handlers (the change counts from the next raise).
// Raising an event without handlers does nothing; a handler that throws ends the raise and the exception
// reaches the caller.
//   SdkEvent<const GameStartedParameters&> started;
//   int id = started.Add([](const GameStartedParameters& p) { ... });
//   started.Raise(params);
//   started.Remove(id);
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    SdkEvent() = default;
    SdkEvent(SdkEvent&& other) noexcept {
        std::lock_guard lock(other.mutex_);
        handlers_ = std::move(other.handlers_);
        nextId_ = other.nextId_;
    }
    SdkEvent& operator=(SdkEvent&& other) noexcept {
        if (this == &other) return *this;
        std::scoped_lock lock(mutex_, other.mutex_);
        handlers_ = std::move(other.handlers_);
        nextId_ = other.nextId_;
        return *this;
    }

    /// Adds `handler` last; returns its id (above 0), or 0 for an empty handler.
    int Add(Handler handler) {
        if (!handler) return 0;
        std::lock_guard lock(mutex_);
        int id = ++nextId_;
        handlers_.emplace_back(id, std::make_shared<Handler>(std::move(handler)));
        return id;
    }
    /// Removes the handler with `id`; nothing for an id it does not hold.
    void Remove(int id) {
        std::lock_guard lock(mutex_);
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->first == id) {
                handlers_.erase(it);
                return;
            }
    }
    bool HasHandlers() const {
        std::lock_guard lock(mutex_);
        return !handlers_.empty();
    }
    size_t HandlerCount() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }
    /// Calls every handler with `args`.
    void Raise(Args... args) const {
        std::vector<std::shared_ptr<Handler>> snapshot;
        {
            std::lock_guard lock(mutex_);
            if (handlers_.empty()) return;
            snapshot.reserve(handlers_.size());
            for (const auto& h : handlers_) snapshot.push_back(h.second);
        }
        for (const auto& h : snapshot) (*h)(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int, std::shared_ptr<Handler>>> handlers_;
    int nextId_ = 0;
};
