// Recycled storage for the many small blocks a spawn makes and a death frees: every Object (game objects,
// transforms, components) and every life token comes from per-size free lists carved out of larger slabs,
// so creating and destroying a pawn costs a few list operations instead of a trip through malloc per part.
// Freed blocks go back to the list of the thread that frees them; slabs are never returned (a battle's
// peak is reused by the next). Builds with AddressSanitizer use the plain heap, so a use of a freed
// object is still reported.
//   void* p = engine::detail::SmallObjectPool::Allocate(sizeof(Thing));
//   engine::detail::SmallObjectPool::Free(p, sizeof(Thing));
#pragma once

#include <cstddef>
#include <new>

namespace engine::detail {

class SmallObjectPool {
public:
    /// Blocks above this size go to the plain heap.
    static constexpr size_t kMaxSize = 2048;
    static void* Allocate(size_t size);
    /// `size` must be the size given to Allocate.
    static void Free(void* p, size_t size) noexcept;
};

/// A standard allocator over the pool (for the control blocks of allocate_shared).
template <class T>
struct SmallObjectAllocator {
    using value_type = T;
    SmallObjectAllocator() = default;
    template <class U>
    SmallObjectAllocator(const SmallObjectAllocator<U>&) noexcept {}  // NOLINT: rebinding
    T* allocate(size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        return static_cast<T*>(SmallObjectPool::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { SmallObjectPool::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const SmallObjectAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine::detail
