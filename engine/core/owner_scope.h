// Which object the running code belongs to. Waits started inside a scope are tied to that object:
// when it is destroyed the wait ends with OperationCanceled instead of resuming into a dead object.
// The frame loop opens a scope around every life-cycle call; event buses and callbacks can open their own.
//   engine::TaskOwnerScope scope(this);
#pragma once

namespace engine {

class Object;

class TaskOwnerScope {
public:
    explicit TaskOwnerScope(Object* owner) : previous_(current_) { current_ = owner; }
    ~TaskOwnerScope() { current_ = previous_; }
    TaskOwnerScope(const TaskOwnerScope&) = delete;
    TaskOwnerScope& operator=(const TaskOwnerScope&) = delete;
    /// The object whose code is running now, or nullptr.
    static Object* Current() { return current_; }

private:
    Object* previous_;
    static inline thread_local Object* current_ = nullptr;
};

}  // namespace engine
