#include "engine/core/small_object_pool.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOL_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POOL_PLAIN_HEAP 1
#endif
#endif

namespace engine::detail {

namespace {

constexpr size_t kGrain = 16;  // every block is aligned as malloc aligns
constexpr size_t kClasses = SmallObjectPool::kMaxSize / kGrain;
constexpr size_t kSlabBytes = 64 * 1024;
constexpr size_t kSlabAlign = 64;

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible, so a thread's lists need no exit-time work (their slabs stay mapped).
struct Lists {
    FreeBlock* head[kClasses];
};
thread_local Lists t_lists{};

size_t ClassOf(size_t size) { return (size + kGrain - 1) / kGrain - 1; }

FreeBlock* Refill(size_t cls) {
    size_t block = (cls + 1) * kGrain;
    size_t count = kSlabBytes / block;
    if (count < 8) count = 8;
    // On a cache line's start, so a block whose size is a whole number of lines (a Transform) spans no more of
    // them than it must, and the fields it puts first share one.
    auto* slab = static_cast<unsigned char*>(::operator new(block * count, std::align_val_t{kSlabAlign}));
    // Handed out from the slab's start, so objects made one after another sit one after another.
    FreeBlock* first = reinterpret_cast<FreeBlock*>(slab);
    for (size_t i = 0; i + 1 < count; ++i)
        reinterpret_cast<FreeBlock*>(slab + i * block)->next = reinterpret_cast<FreeBlock*>(slab + (i + 1) * block);
    reinterpret_cast<FreeBlock*>(slab + (count - 1) * block)->next = nullptr;
    return first;
}

}  // namespace

void* SmallObjectPool::Allocate(size_t size) {
#ifdef ENGINE_POOL_PLAIN_HEAP
    return ::operator new(size);
#else
    if (size == 0) size = 1;
    if (size > kMaxSize) return ::operator new(size);
    size_t cls = ClassOf(size);
    FreeBlock*& head = t_lists.head[cls];
    if (!head) head = Refill(cls);
    FreeBlock* b = head;
    head = b->next;
    return b;
#endif
}

void SmallObjectPool::Free(void* p, size_t size) noexcept {
    if (!p) return;
#ifdef ENGINE_POOL_PLAIN_HEAP
    ::operator delete(p, size);
#else
    if (size == 0) size = 1;
    if (size > kMaxSize) {
        ::operator delete(p, size);
        return;
    }
    FreeBlock*& head = t_lists.head[ClassOf(size)];
    auto* b = static_cast<FreeBlock*>(p);
    b->next = head;
    head = b;
#endif
}

}  // namespace engine::detail
