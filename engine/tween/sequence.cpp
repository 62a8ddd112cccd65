/*
 * Builds a timeline inside a slot owned by TweenManager, while the Sequence itself is a small
 * handle of slot index and generation. Each building call places an item at a time worked out from
 * the slot's running duration or last insert time, and is refused once the slot has started.
 * Settings and control calls look the slot up again and do nothing on a stale handle.
 */
#include "engine/tween/sequence.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tween_internal.h"

namespace engine {

using detail::SequenceSlot;
using detail::TweenManager;
using detail::TweenSlot;

Sequence Sequence::Create() {
    auto& m = TweenManager::Get();
    uint32_t idx = m.AllocSequence();
    return Sequence(idx, m.sequence(idx).generation);
}

SequenceSlot* Sequence::slot() const { return TweenManager::Get().FindSequence(slot_, generation_); }

// ---------------------------------------------------------------- building

Sequence Sequence::Add(double at, Tween tween, bool isJoinAnchor) const {
    SequenceSlot* q = slot();
    if (!q) return *this;
    if (q->started) {
        Log::Warning("a sequence that has started takes no more tweens");
        return *this;
    }
    TweenSlot* s = tween.slot();
    if (!s) {
        Log::Warning("a finished or killed tween cannot join a sequence");
        return *this;
    }
    // Elapsed time above 0 also catches a tween that is still waiting out its delay and has not
    // started.
    if (s->sequence >= 0 || s->started || s->elapsed > 0) {
        Log::Warning("a tween that is already playing or in a sequence cannot join another sequence");
        return *this;
    }
    // A loop count of -1 would make the length below delay minus duration, so it is replaced
    // before the sum.
    if (s->loops < 0) {
        Log::Warning("a tween with infinite loops plays once inside a sequence");
        s->loops = 1;
    }
    s->sequence = static_cast<int32_t>(slot_);
    double start = std::max(0.0, at);
    // Worked out once, when the tween is added, so its delay and loops must be set beforehand to
    // count. Delay 0.2, duration 0.5 and 2 loops give 1.2.
    double length = static_cast<double>(s->delay) + static_cast<double>(s->duration) * s->loops;
    detail::SequenceItem item;
    item.at = start;
    item.length = length;
    item.tween = tween.h_.slot;
    item.generation = tween.h_.generation;
    q->items.push_back(std::move(item));
    if (isJoinAnchor) q->lastInsert = start;
    // The timeline grows but never shrinks here: with duration 0.2, inserting a 0.5 long tween at
    // 0.1 gives 0.6, while a 0.05 long one leaves 0.2.
    q->duration = std::max(q->duration, start + length);
    return *this;
}

Sequence Sequence::Append(Tween tween) const {
    SequenceSlot* q = slot();
    // The end is that of the longest item so far, not of the last one added: after Append of 0.5
    // and Join of 0.8, the next Append starts at 0.8.
    return q ? Add(q->duration, tween, true) : *this;
}

Sequence Sequence::Join(Tween tween) const {
    SequenceSlot* q = slot();
    return q ? Add(q->lastInsert, tween, true) : *this;
}

Sequence Sequence::Insert(float atSeconds, Tween tween) const { return Add(atSeconds, tween, true); }

Sequence Sequence::AppendInterval(float seconds) const {
    SequenceSlot* q = slot();
    if (!q) return *this;
    if (q->started) {
        Log::Warning("a sequence that has started takes no more intervals");
        return *this;
    }
    // The join anchor stays where it was, so a Join after an interval still starts with the tween
    // before the pause.
    q->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) const {
    SequenceSlot* q = slot();
    if (!q) return *this;
    if (q->started) {
        Log::Warning("a sequence that has started takes no more callbacks");
        return *this;
    }
    detail::SequenceItem item;
    // A callback takes no time: the duration is unchanged, so a tween appended next starts at this
    // same moment.
    item.at = q->duration;
    item.callback = std::move(fn);
    q->items.push_back(std::move(item));
    return *this;
}

// ---------------------------------------------------------------- settings

Sequence Sequence::SetLoops(int loops, LoopType type) const {
    if (auto* q = slot()) {
        // Any negative count becomes -1 (forever) and 0 becomes 1.
        q->loops = loops < 0 ? -1 : std::max(1, loops);
        q->loopType = type;
    }
    return *this;
}
Sequence Sequence::SetDelay(float seconds) const {
    if (auto* q = slot()) q->delay = std::max(0.0f, seconds);
    return *this;
}
Sequence Sequence::SetUnscaled(bool unscaled) const {
    if (auto* q = slot()) q->unscaled = unscaled;
    return *this;
}
Sequence Sequence::SetTarget(Object* target) const {
    if (auto* q = slot()) {
        TweenManager::Get().BindTarget(q->links.entry, target ? target->lifeToken() : nullptr);
    }
    return *this;
}
Sequence Sequence::OnStart(std::function<void()> fn) const {
    if (auto* q = slot()) q->onStart = std::move(fn);
    return *this;
}
Sequence Sequence::OnUpdate(std::function<void()> fn) const {
    if (auto* q = slot()) q->onUpdate = std::move(fn);
    return *this;
}
Sequence Sequence::OnComplete(std::function<void()> fn) const {
    if (auto* q = slot()) q->onComplete = std::move(fn);
    return *this;
}

// ---------------------------------------------------------------- control and queries

void Sequence::Kill(bool complete) const {
    if (auto* q = slot()) TweenManager::Get().KillSequence(*q, complete);
}

bool Sequence::IsActive() const { return slot() != nullptr; }

float Sequence::Duration(bool includeLoops) const {
    auto* q = slot();
    if (!q) return 0;
    if (!includeLoops) return static_cast<float>(q->duration);
    if (q->loops < 0) return -1;
    // The delay counts once, not per loop: delay 0.5, duration 1.5 and 3 loops give 5.
    return q->delay + static_cast<float>(q->duration * q->loops);
}

Task<> Sequence::AwaitCompletion() const {
    auto* q = slot();
    // A dead handle gives a finished task, so awaiting it late does not hang.
    if (!q) return CompletedTask();
    return detail::AwaitSlot(q->done);
}

}  // namespace engine
