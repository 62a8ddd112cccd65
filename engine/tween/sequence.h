// Sequences: tweens, pauses and callbacks laid out on one timeline that plays as a whole.
//   auto seq = engine::Sequence::Create();
//   seq.Append(engine::Tween::MoveY(coin, y + 0.8f, 0.2f))
//      .Append(engine::Tween::MoveY(coin, y - 0.3f, 0.5f).SetEase(engine::Ease::InQuad))
//      .Join(engine::Tween::MoveX(coin, x + 1.5f * r, 0.5f))      // starts with the tween appended before it
//      .AppendInterval(0.1f)
//      .AppendCallback([] { Log::Info("landed"); });
//   co_await seq.AwaitCompletion();
// Build a sequence before it starts (it starts in the first tween phase after its creation, or after its
// delay); additions to a running sequence are refused with a warning. A tween added to a sequence belongs to
// it: it no longer runs on its own, its own loops and delay are part of its length, and it dies with the
// sequence. Killing one member (or its target dying) leaves the rest of the sequence playing.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "engine/task/task.h"
#include "engine/tween/tween.h"

namespace engine {

namespace detail {
struct SequenceSlot;
}

class Sequence {
public:
    /// An empty handle; every call on it does nothing.
    Sequence() = default;
    /// A new, empty sequence.
    static Sequence Create();

    // ---- building ----

    /// Adds `tween` at the end of the timeline.
    Sequence Append(Tween tween) const;
    /// Adds `tween` at the start time of the tween last added by Append, Join or Insert.
    Sequence Join(Tween tween) const;
    /// Adds `tween` at `atSeconds` from the start of the timeline.
    Sequence Insert(float atSeconds, Tween tween) const;
    /// Adds a pause at the end of the timeline.
    Sequence AppendInterval(float seconds) const;
    /// Adds a call at the end of the timeline.
    Sequence AppendCallback(std::function<void()> fn) const;

    // ---- settings (chainable) ----

    /// Plays `loops` times (-1: forever). Restart and Incremental both replay from the start; Yoyo plays
    /// back and forth (callbacks fire when passed in either direction).
    Sequence SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Sequence SetDelay(float seconds) const;
    Sequence SetUnscaled(bool unscaled = true) const;
    /// Binds the sequence to `target`: it dies with it, and Tween::KillAll/IsTweening find it by it.
    Sequence SetTarget(Object* target) const;
    Sequence SetTarget(Object& target) const { return SetTarget(&target); }
    Sequence OnStart(std::function<void()> fn) const;
    Sequence OnUpdate(std::function<void()> fn) const;
    Sequence OnComplete(std::function<void()> fn) const;

    // ---- control and queries ----

    /// Stops the sequence and its tweens; with `complete` it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false) const;
    bool IsActive() const;
    /// Seconds of one pass of the timeline; with `includeLoops`, of all loops plus the delay (-1: infinite).
    float Duration(bool includeLoops = false) const;
    /// A task that finishes when the sequence completes or is killed (see Tween::AwaitCompletion).
    Task<> AwaitCompletion() const;

    bool operator==(const Sequence& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }

private:
    Sequence(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    detail::SequenceSlot* slot() const;
    Sequence Add(double at, Tween tween, bool isJoinAnchor) const;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
