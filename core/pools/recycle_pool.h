// A store of reusable items: hands out the oldest idle item (or a new one) and takes items back, keeping
// at most MaxSize idle ones; the four callbacks make, prepare, reset and drop items.
//   RecyclePool<Bullet*> pool(50, [] { return new Bullet; }, {}, [](Bullet* const& b) { b->Reset(); },
//                             [](Bullet* const& b) { delete b; });
//   Bullet* b = pool.GetObject();
//   pool.RecycleObject(b);
#pragma once

#include <algorithm>
#include <functional>
#include <utility>

#include "core/pools/ring_queue.h"

template <class T>
class RecyclePool {
public:
    using CreateAction = std::function<T()>;
    using ItemAction = std::function<void(const T&)>;

    /// `getObjectAction`, `recycleAction` and `destroyAction` may be empty.
    RecyclePool(int maxSize, CreateAction createAction, ItemAction getObjectAction, ItemAction recycleAction,
                ItemAction destroyAction)
        : maxSize_(maxSize),
          createAction_(std::move(createAction)),
          getObjectAction_(std::move(getObjectAction)),
          recycleAction_(std::move(recycleAction)),
          destroyAction_(std::move(destroyAction)) {}

    /// The most idle items kept; it does not limit how many are handed out.
    int MaxSize() const { return maxSize_; }
    void SetMaxSize(int maxSize) { maxSize_ = maxSize; }
    /// Idle items, oldest first.
    const RingQueue<T>& pool() const { return pool_; }
    /// Handed-out items in hand-out order.
    const RingQueue<T>& activeObjects() const { return activeObjects_; }

    /// The oldest idle item, or a new one when none is idle. O(1) plus the callbacks.
    T GetObject() {
        T item = pool_.empty() ? CreateObject() : TakeOldestIdle();
        activeObjects_.push_back(item);
        if (getObjectAction_) getObjectAction_(item);
        return item;
    }

    /// Takes back a handed-out item (anything else is ignored): reset, then kept idle or dropped when
    /// MaxSize items are already idle. O(handed-out items handed out before it): items given back in the order
    /// they were taken (numbers that fade after a fixed time) cost O(1), and nothing is allocated.
    void RecycleObject(const T& obj) {
        auto it = std::find(activeObjects_.begin(), activeObjects_.end(), obj);
        if (it == activeObjects_.end()) return;
        T item = std::move(*it);
        activeObjects_.erase(it);
        if (recycleAction_) recycleAction_(item);
        if (static_cast<int>(pool_.size()) < maxSize_) {
            pool_.push_back(std::move(item));
        } else {
            DestroyObject(item);
        }
    }

    /// Takes back every handed-out item in hand-out order; those beyond the idle room are dropped without
    /// being reset.
    void RecycleAllObjects() {
        RingQueue<T> items = std::move(activeObjects_);
        activeObjects_.clear();
        for (T& item : items) {
            if (static_cast<int>(pool_.size()) < maxSize_) {
                if (recycleAction_) recycleAction_(item);
                pool_.push_back(std::move(item));
            } else {
                DestroyObject(item);
            }
        }
    }

    /// Drops every item, idle ones first (oldest first), then the handed-out ones.
    void DestroyPool() {
        RingQueue<T> idle = std::move(pool_);
        RingQueue<T> active = std::move(activeObjects_);
        pool_.clear();
        activeObjects_.clear();
        for (const T& item : idle) DestroyObject(item);
        for (const T& item : active) DestroyObject(item);
    }

    /// A new item from the create callback.
    T CreateObject() { return createAction_(); }
    /// Runs the destroy callback on `obj`.
    void DestroyObject(const T& obj) {
        if (destroyAction_) destroyAction_(obj);
    }

    /// Forgets a handed-out item without any callback (one that was destroyed behind the pool's back).
    bool Discard(const T& obj) {
        auto it = std::find(activeObjects_.begin(), activeObjects_.end(), obj);
        if (it == activeObjects_.end()) return false;
        activeObjects_.erase(it);
        return true;
    }

private:
    T TakeOldestIdle() {
        T item = std::move(pool_.front());
        pool_.pop_front();
        return item;
    }

    int maxSize_;
    RingQueue<T> pool_;
    RingQueue<T> activeObjects_;
    CreateAction createAction_;
    ItemAction getObjectAction_;
    ItemAction recycleAction_;
    ItemAction destroyAction_;
};
