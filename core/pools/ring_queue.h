// A queue in one growing ring of slots: push at the back, take from the front, and take out any item by
// shifting the shorter side, so an item taken near either end costs what lies between it and that end.
// Its storage only grows (doubling when full) and is reused, so a steady flow of items allocates nothing.
//   RingQueue<int> q;
//   q.push_back(1); q.push_back(2);
//   int first = q.front(); q.pop_front();
//   q.erase(std::find(q.begin(), q.end(), 2));
#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

template <class T>
class RingQueue {
public:
    using value_type = T;
    using size_type = size_t;
    using reference = T&;
    using const_reference = const T&;

    /// Walks the items front to back; any push, pop or erase invalidates it.
    template <bool Const>
    class Iter {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const T*, T*>;
        using reference = std::conditional_t<Const, const T&, T&>;

        Iter() = default;
        reference operator*() const { return q_->at(i_); }
        pointer operator->() const { return &q_->at(i_); }
        Iter& operator++() {
            ++i_;
            return *this;
        }
        Iter operator++(int) {
            Iter old = *this;
            ++i_;
            return old;
        }
        bool operator==(const Iter& o) const { return i_ == o.i_; }
        bool operator!=(const Iter& o) const { return i_ != o.i_; }
        size_t index() const { return i_; }

    private:
        friend class RingQueue;
        using Queue = std::conditional_t<Const, const RingQueue, RingQueue>;
        Iter(Queue* q, size_t i) : q_(q), i_(i) {}
        Queue* q_ = nullptr;
        size_t i_ = 0;
    };
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    RingQueue() = default;
    RingQueue(const RingQueue&) = default;
    RingQueue& operator=(const RingQueue&) = default;
    /// Moving leaves the source empty (and without storage).
    RingQueue(RingQueue&& o) noexcept
        : slots_(std::move(o.slots_)), head_(std::exchange(o.head_, 0)), size_(std::exchange(o.size_, 0)) {
        o.slots_.clear();
    }
    RingQueue& operator=(RingQueue&& o) noexcept {
        if (this != &o) {
            slots_ = std::move(o.slots_);
            o.slots_.clear();
            head_ = std::exchange(o.head_, 0);
            size_ = std::exchange(o.size_, 0);
        }
        return *this;
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& front() { return at(0); }
    const T& front() const { return at(0); }
    /// The item `i` places behind the front.
    T& at(size_t i) { return slots_[(head_ + i) & (slots_.size() - 1)]; }
    const T& at(size_t i) const { return slots_[(head_ + i) & (slots_.size() - 1)]; }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

    /// O(1); doubles the storage when it is full.
    void push_back(T item) {
        if (size_ == slots_.size()) Grow();
        slots_[(head_ + size_) & (slots_.size() - 1)] = std::move(item);
        ++size_;
    }
    /// O(1); the slot keeps its storage, its item is reset to an empty one.
    void pop_front() {
        slots_[head_] = T();
        head_ = (head_ + 1) & (slots_.size() - 1);
        --size_;
    }
    /// Takes out the item at `it`, moving the items on its shorter side by one place.
    void erase(const_iterator it) {
        size_t i = it.index();
        if (i < size_ - 1 - i) {
            for (size_t k = i; k > 0; --k) at(k) = std::move(at(k - 1));
            pop_front();
        } else {
            for (size_t k = i; k + 1 < size_; ++k) at(k) = std::move(at(k + 1));
            at(size_ - 1) = T();
            --size_;
        }
    }
    void erase(iterator it) { erase(const_iterator(this, it.index())); }
    /// Empties the queue, keeping its storage.
    void clear() {
        while (!empty()) pop_front();
        head_ = 0;
    }

private:
    void Grow() {
        std::vector<T> bigger(slots_.empty() ? 8 : slots_.size() * 2);
        for (size_t k = 0; k < size_; ++k) bigger[k] = std::move(at(k));
        slots_ = std::move(bigger);
        head_ = 0;
    }

    std::vector<T> slots_;  // a power of two in size, or empty
    size_t head_ = 0;
    size_t size_ = 0;
};
