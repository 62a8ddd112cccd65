// A list of listeners called in the order they were added: button clicks, finger events, input actions.
// Listeners are functions (removed by the id AddListener returned) or (owner, member function) pairs
// (removed by naming the same pair again). An owner that is an engine::Object is held weakly: once it is
// destroyed its listeners are skipped and dropped. Listeners added or removed during Invoke take effect
// from the next Invoke; a listener that throws is logged and the others still run.
//   engine::MulticastEvent<int> changed;
//   int id = changed.AddListener([](int v) { ... });
//   changed.AddListener(this, &Panel::OnChanged);
//   changed.Invoke(3);
//   changed.RemoveListener(this, &Panel::OnChanged);
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

template <class... Args>
class MulticastEvent {
public:
    using Fn = std::function<void(Args...)>;

    /// Adds a listener; returns an id for RemoveListener.
    int AddListener(Fn fn) {
        auto e = std::make_shared<Entry>();
        e->fn = std::move(fn);
        e->id = ++nextId_;
        entries_.push_back(e);
        return e->id;
    }
    /// Adds `(owner->*method)(args...)` as a listener.
    template <class T, class M>
    int AddListener(T* owner, M method) {
        auto e = std::make_shared<Entry>();
        e->owner = owner;
        if constexpr (std::is_base_of_v<Object, T>) e->life = static_cast<const Object*>(owner)->lifeToken();
        e->hasKey = true;
        static_assert(sizeof(M) <= sizeof(e->key), "member pointer too large");
        std::memcpy(e->key.data(), &method, sizeof(M));
        e->fn = [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); };
        e->id = ++nextId_;
        entries_.push_back(e);
        return e->id;
    }
    /// Removes the listener with that id; false when there is none.
    bool RemoveListener(int id) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i]->id == id) {
                entries_[i]->removed = true;
                entries_.erase(entries_.begin() + i);
                return true;
            }
        return false;
    }
    /// Removes the first listener added as this (owner, member function) pair.
    template <class T, class M>
    bool RemoveListener(T* owner, M method) {
        std::array<unsigned char, kKeySize> key{};
        std::memcpy(key.data(), &method, sizeof(M));
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i]->hasKey && entries_[i]->owner == owner && entries_[i]->key == key) {
                entries_[i]->removed = true;
                entries_.erase(entries_.begin() + i);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    int listenerCount() const { return static_cast<int>(entries_.size()); }

    /// Calls every listener in order.
    void Invoke(Args... args) {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (e->removed) continue;
            if (e->life && !e->life->object) {  // the owner is gone
                RemoveListener(e->id);
                continue;
            }
            try {
                e->fn(args...);
            } catch (const std::exception& ex) {
                Log::Error("an event listener threw: {}", ex.what());
            }
        }
    }

private:
    static constexpr size_t kKeySize = 32;
    struct Entry {
        Fn fn;
        int id = 0;
        const void* owner = nullptr;
        std::shared_ptr<detail::LifeToken> life;
        bool hasKey = false;
        bool removed = false;
        std::array<unsigned char, kKeySize> key{};
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 0;
};

}  // namespace engine
