// A flat list of live members that a frame-loop phase walks every frame (animators, particle systems).
// Members keep their slot so removal is O(1): the slot is nulled and the list compacted after the walk.
//   struct Animator { size_t slot_ = SIZE_MAX; };
//   engine::SlotRegistry<Animator, &Animator::slot_> all;
//   all.Add(a); all.ForEach([](Animator& a) { a.Advance(dt); }); all.Remove(a);
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <class T, size_t T::*Slot>
class SlotRegistry {
public:
    /// Adds `item` unless it is already in.
    void Add(T* item) {
        if (item->*Slot != SIZE_MAX) return;
        item->*Slot = list_.size();
        list_.push_back(item);
    }
    /// Takes `item` out (its slot is nulled until the next compaction).
    void Remove(T* item) {
        size_t& slot = item->*Slot;
        if (slot == SIZE_MAX) return;
        if (slot < list_.size() && list_[slot] == item) {
            list_[slot] = nullptr;
            holes_ = true;
        }
        slot = SIZE_MAX;
    }
    /// Calls `fn` on every member present when the walk started (members added meanwhile wait for the next
    /// walk), then compacts.
    template <class Fn>
    void ForEach(Fn&& fn) {
        for (size_t i = 0, n = list_.size(); i < n; ++i)
            if (T* item = list_[i]) fn(*item);
        Compact();
    }
    /// Forgets every member (engine reset); their slots are not touched because they may be gone.
    void Clear() {
        list_.clear();
        holes_ = false;
    }
    /// The list, with null holes where members left since the last compaction.
    const std::vector<T*>& items() const { return list_; }

private:
    void Compact() {
        if (!holes_) return;
        size_t w = 0;
        for (size_t i = 0; i < list_.size(); ++i) {
            if (!list_[i]) continue;
            list_[w] = list_[i];
            list_[w]->*Slot = w;
            ++w;
        }
        list_.resize(w);
        holes_ = false;
    }
    std::vector<T*> list_;
    bool holes_ = false;
};

}  // namespace engine
