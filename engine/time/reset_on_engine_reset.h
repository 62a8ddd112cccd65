// A process-wide value that belongs to one run: engine::ResetEngine() puts it back to T{}. Declared as a
// function-local static, it adds its reset hook on first use, like a hand-written hook would; a smart
// pointer in it is made again on the next use after a reset.
//   engine::SpritePtr DiscSprite() {
//       static engine::ResetOnEngineReset<engine::SpritePtr> sprite;
//       return sprite.Get(MakeDisc);                       // made on first use and after each reset
//   }
//   std::unordered_map<std::string, int>& Counts() {
//       static engine::ResetOnEngineReset<std::unordered_map<std::string, int>> counts;
//       return *counts;                                    // emptied by each reset
//   }
#pragma once

#include <utility>

#include "engine/time/frame_loop.h"

namespace engine {

template <class T>
class ResetOnEngineReset {
public:
    ResetOnEngineReset() : hook_(FrameLoop::AddResetHook([this] { value_ = T{}; })) {}
    ~ResetOnEngineReset() { FrameLoop::RemoveHook(hook_); }
    ResetOnEngineReset(const ResetOnEngineReset&) = delete;
    ResetOnEngineReset& operator=(const ResetOnEngineReset&) = delete;

    T& operator*() { return value_; }
    T* operator->() { return &value_; }

    /// The value, first set to `make()` while it is empty (a null pointer): on first use and after a reset.
    /// A `make` that returns null is asked again next time.
    template <class Make>
    T& Get(Make&& make) {
        if (!value_) value_ = std::forward<Make>(make)();
        return value_;
    }

private:
    T value_{};
    int hook_;
};

}  // namespace engine
