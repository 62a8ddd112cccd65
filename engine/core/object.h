// The root of everything that lives in the scene, and the weak handle that never dangles.
//   engine::Ref<Enemy> target = enemy;      // reads as null once the enemy is destroyed
//   if (auto* e = target.get()) e->Hit(3);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/small_object_pool.h"

namespace engine {

class Object;
class Transform;

namespace detail {
/// Shared between an object and every Ref to it; cleared when the object dies.
struct LifeToken {
    Object* object = nullptr;
    /// The tween module's list of the live tweens and sequences bound to this object, oldest first
    /// (pool entries; UINT32_MAX when none), so killing them costs what they are, not every tween alive.
    uint32_t firstTween = UINT32_MAX, lastTween = UINT32_MAX;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects come and go by the hundred at every spawn: their storage is recycled (see SmallObjectPool).
    // The virtual destructor hands the deleting call the size of the most derived class.
    static void* operator new(size_t size) { return detail::SmallObjectPool::Allocate(size); }
    static void operator delete(void* p, size_t size) noexcept { detail::SmallObjectPool::Free(p, size); }
    static void* operator new(size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, size_t size, std::align_val_t align) noexcept {
        ::operator delete(p, size, align);
    }
    static void* operator new(size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}

    /// Unique id of this object for the run.
    uint64_t GetInstanceID() const { return id_; }
    /// True until the object is actually destroyed (a deferred Destroy keeps it alive to the frame's end).
    bool IsAlive() const { return life_->object != nullptr; }
    /// True once Destroy was asked for, even before it happened.
    bool IsDestroyRequested() const { return destroyRequested_; }

    const std::shared_ptr<detail::LifeToken>& lifeToken() const { return life_; }

    /// Destroys a GameObject (with its children) or a Component at the end of this frame, or after
    /// `delay` seconds of scaled time. Null and already-destroyed targets are ignored.
    static void Destroy(Object* obj, float delay = 0);
    static void Destroy(Object& obj, float delay = 0) { Destroy(&obj, delay); }
    /// Destroys now: OnDisable and OnDestroy run before this returns. Called from a handler of another
    /// destroy that is still running, it waits for the end of the frame instead.
    static void DestroyImmediate(Object* obj);
    static void DestroyImmediate(Object& obj) { DestroyImmediate(&obj); }

protected:
    /// Called by the owner right before deletion: every Ref now reads null.
    void MarkDead() { life_->object = nullptr; }
    friend class World;

private:
    // The flag last, so a component's own flags fill the space after it: its whole header (the object's and
    // the component's) then fits one cache line.
    std::shared_ptr<detail::LifeToken> life_;
    uint64_t id_;

protected:
    bool destroyRequested_ = false;
};

/// Destroys every child object of `parent` (with their subtrees) at the end of this frame; the parent stays.
void DestroyAllChildren(Transform& parent);

/// A weak handle to an object or component. Cheap to copy; `get()` is null once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* target) {        // NOLINT: converts like a pointer
        if (target) {
            token_ = static_cast<const Object*>(target)->lifeToken();
            ptr_ = target;
        }
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

    /// The target, or nullptr once it has been destroyed.
    T* get() const { return token_ && token_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { token_.reset(); ptr_ = nullptr; }

private:
    std::shared_ptr<detail::LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
