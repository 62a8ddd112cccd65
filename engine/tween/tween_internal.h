// Inside the tween module: the pooled slots behind Tween and Sequence handles, and the manager that
// advances them. Not for use outside engine/tween.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/task/task.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine::detail {

enum class TweenKind : uint8_t { Value, Shake, Punch, Path };

/// The links of a tween or sequence into its target's list (LifeToken::firstTween), in creation order.
struct TargetLinks {
    uint32_t entry = 0;   // the slot's own pool entry
    uint64_t serial = 0;  // order of creation
    uint32_t prev = UINT32_MAX, next = UINT32_MAX;
    bool linked = false;
};

struct TweenSlot {
    uint32_t generation = 1;
    TargetLinks links;
    bool alive = false;
    bool started = false;        // start value read, OnStart run
    bool completeFired = false;  // sequence member: OnComplete ran for the current pass
    bool completing = false;     // OnComplete is running: a Kill(complete) from it must not complete again
    bool unscaled = false;
    bool relative = false;
    bool snapping = false;
    bool fadeOut = true;
    bool integer = false;
    TweenKind kind = TweenKind::Value;
    int channels = 1;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // -1: forever
    float duration = 0;
    float delay = 0;
    double elapsed = 0;     // time received since creation, delay included
    double lastPos = -1;    // sequence member: timeline position last applied (-1: none)
    int32_t sequence = -1;  // owning sequence slot, or -1 when it runs on its own
    float start[4] = {0, 0, 0, 0};
    float end[4] = {0, 0, 0, 0};
    float change[4] = {0, 0, 0, 0};
    // shake and punch
    Vec3 strength{};
    int vibrato = 10;
    float randomness = 90;
    float elasticity = 1;
    // path
    int resolution = 10;
    std::vector<Vec3> points;    // shake/punch: offsets at even steps; path: the curve's points
    std::vector<float> lengths;  // path: arc length up to each sample
    ChannelGetter get;
    ChannelSetter set;
    std::shared_ptr<LifeToken> target;  // null when unbound
    std::function<void()> onStart, onUpdate, onComplete;
    std::optional<TaskCompletionSource<>> done;
};

struct SequenceItem {
    double at = 0;
    double length = 0;        // member tween: delay + all loops; callback: 0
    uint32_t tween = 0;       // member tween slot
    uint32_t generation = 0;  // 0: this item is a callback
    std::function<void()> callback;
};

struct SequenceSlot {
    uint32_t generation = 1;
    TargetLinks links;
    bool alive = false;
    bool started = false;
    bool unscaled = false;
    bool fresh = true;  // at the start of a pass: callbacks at 0 are still due
    bool completing = false;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    float delay = 0;
    double elapsed = 0;
    double local = 0;  // timeline position last applied
    int64_t loop = 0;
    double duration = 0;
    double lastInsert = 0;  // where Join places a tween
    std::vector<SequenceItem> items;
    std::shared_ptr<LifeToken> target;
    std::function<void()> onStart, onUpdate, onComplete;
    std::optional<TaskCompletionSource<>> done;
};

/// Slots that stay in place while the pool grows, found by index through a table of pointers: every frame's
/// pass looks up each running tween, and a deque's index arithmetic costs several instructions a lookup.
template <class T>
class StablePool {
public:
    T& operator[](size_t i) { return *at_[i]; }
    const T& operator[](size_t i) const { return *at_[i]; }
    size_t size() const { return at_.size(); }
    void emplace_back() {
        store_.emplace_back();
        at_.push_back(&store_.back());
    }

private:
    std::deque<T> store_;
    std::vector<T*> at_;
};

class TweenManager {
public:
    static TweenManager& Get();

    uint32_t AllocTween();
    uint32_t AllocSequence();
    TweenSlot* FindTween(uint32_t slot, uint32_t generation);
    SequenceSlot* FindSequence(uint32_t slot, uint32_t generation);
    TweenSlot& tween(uint32_t slot) { return tweens_[slot]; }
    SequenceSlot& sequence(uint32_t slot) { return sequences_[slot]; }

    /// Binds a tween or sequence (a pool entry: a sequence carries kSequenceBit) to `target` (null: unbound).
    void BindTarget(uint32_t entry, const std::shared_ptr<LifeToken>& target);
    void KillTween(TweenSlot& s, bool complete);
    void KillSequence(SequenceSlot& q, bool complete);
    int KillAll(const Object* target, bool complete);
    bool IsTweening(const Object* target) const;
    void Advance(float dt, float unscaledDt);
    void Reset();
    void SetCapacity(int tweens, int sequences);

    Pcg32& random() { return rng_; }
    int tweenCapacity() const { return tweenCapacity_; }
    int sequenceCapacity() const { return sequenceCapacity_; }
    int liveTweens() const { return liveTweens_; }
    int liveSequences() const { return liveSequences_; }
    int peakTweens() const { return peakTweens_; }
    int peakSequences() const { return peakSequences_; }

private:
    TweenManager();
    void StepTween(TweenSlot& s, double dt);
    void StepSequence(SequenceSlot& q, double dt);
    bool StartTween(TweenSlot& s);
    void StartSequence(SequenceSlot& q);
    void GotoSequence(SequenceSlot& q, int64_t loop, double local);
    void MoveSequence(SequenceSlot& q, double to);
    void RewindSequence(SequenceSlot& q);
    void GotoMember(TweenSlot& m, double pos, bool forward, double length);
    void FinishAwait(std::optional<TaskCompletionSource<>>& done, bool canceled);
    void Compact();
    void Release(uint32_t entry);
    TargetLinks& LinksOf(uint32_t entry);
    std::shared_ptr<LifeToken>& TargetOf(uint32_t entry);
    /// Takes a dying entry out of its target's list.
    void Unlink(uint32_t entry);

    StablePool<TweenSlot> tweens_;
    StablePool<SequenceSlot> sequences_;
    std::vector<uint32_t> freeTweens_, freeSequences_;
    std::vector<uint32_t> active_;  // in creation order; sequences carry kSequenceBit
    int tweenCapacity_ = 0, sequenceCapacity_ = 0;
    int liveTweens_ = 0, liveSequences_ = 0;
    int peakTweens_ = 0, peakSequences_ = 0;  // the most alive at once since the last reset
    int busy_ = 0;  // >0 while advancing or running callbacks: slots are not recycled meanwhile
    bool dirty_ = false;
    uint64_t nextSerial_ = 1;
    Pcg32 rng_;
};

/// Marks a pool entry as a sequence's.
inline constexpr uint32_t kSequenceBit = 0x80000000u;

/// Plays a tween's value at `pos` seconds into its loops (delay excluded); `atEnd` lands on the final value.
/// Returns false (and writes nothing) when its target is gone.
bool RenderTween(TweenSlot& s, double pos, bool atEnd);
/// The task behind AwaitCompletion of a tween or sequence slot (created on first use).
Task<> AwaitSlot(std::optional<TaskCompletionSource<>>& done);
/// Whether a bound tween's target still lives.
inline bool TargetAlive(const std::shared_ptr<LifeToken>& target) { return !target || target->object != nullptr; }

}  // namespace engine::detail
