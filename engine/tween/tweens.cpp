/*
 * Advances pooled tweens and sequences once a frame and writes their values through the setters.
 * Advance walks active_ in creation order; StepTween turns elapsed time into a position,
 * StartTween reads the start value once the delay is over, and RenderTween eases the position into
 * a value. Tweens inside a sequence are passed over there and moved by the sequence through
 * MoveSequence and GotoMember. A kill ends an entry at once by bumping its generation, but its
 * slot keeps its contents until Compact recycles it, which has to wait until busy_ is back to zero
 * because callbacks may kill or create tweens in mid-pass.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "engine/tween/tween_internal.h"

namespace engine {

namespace detail {
namespace {

// Frame deltas are floats summed in doubles; this keeps "0.5 s at 60 fps" ending on frame 30, not 31.
constexpr double kSlack = 1e-6;
// Seeds the generator at construction and again in Reset, so the shakes after a reset draw the
// same numbers as those of a first run.
constexpr uint64_t kShakeSeed = 0x5eed7a3e11ULL;

/// Runs a tween callback that is set; what escapes it is logged. Waits it starts belong to the tween's target.
[[gnu::noinline]] void InvokeSet(const std::function<void()>& fn, const std::shared_ptr<LifeToken>& target,
                                 const char* what) {
    std::optional<TaskOwnerScope> scope;
    if (target && target->object) scope.emplace(target->object);
    // A throwing callback is logged here and its tween carries on, while a std::exception from a
    // getter or setter travels up to Advance, which kills the tween.
    try {
        fn();
    } catch (const std::exception& ex) {
        Log::Error("tween {} callback threw: {}", what, ex.what());
    } catch (...) {
        Log::Error("tween {} callback threw", what);
    }
}

/// Runs a tween callback, if any: most tweens have no update callback, and the test stays in the frame's loop.
inline void Invoke(const std::function<void()>& fn, const std::shared_ptr<LifeToken>& target, const char* what) {
    if (fn) InvokeSet(fn, target, what);
}

// Generation 0 has to stay unused: it marks an empty handle, and in a SequenceItem it marks a
// callback. So the count wraps from 0xFFFFFFFF to 1.
void BumpGeneration(uint32_t& g) {
    if (++g == 0) g = 1;
}

Vec3 Channels3(const float* v) { return {v[0], v[1], v[2]}; }

// Gives the point at u (0..1) between p[seg] and p[seg + 1], passing exactly through both at u = 0
// and u = 1. The neighbours p0 and p3 only shape the bend; at either end of the path the missing
// one is replaced by the end point itself. Needs seg + 1 to be a valid index.
Vec3 CatmullRom(const std::vector<Vec3>& p, size_t seg, float u) {
    const Vec3& p1 = p[seg];
    const Vec3& p2 = p[seg + 1];
    const Vec3& p0 = seg > 0 ? p[seg - 1] : p1;
    const Vec3& p3 = seg + 2 < p.size() ? p[seg + 2] : p2;
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

// Reads evenly spaced points with straight lines between them. With 5 points and e = 0.6, x is
// 2.4, so the result lies 0.4 of the way from pts[2] to pts[3]. An ease that overshoots 0..1 is
// held at the end points.
Vec3 AlongSteps(const std::vector<Vec3>& pts, float e) {
    if (pts.size() < 2) return {};
    size_t segs = pts.size() - 1;
    if (e <= 0) return pts.front();
    if (e >= 1) return pts.back();
    float x = e * static_cast<float>(segs);
    // Keeps i + 1 inside pts whatever rounding does to x.
    size_t i = std::min(static_cast<size_t>(x), segs - 1);
    return Vec3::LerpUnclamped(pts[i], pts[i + 1], x - static_cast<float>(i));
}

// Turns a share of the path's length into a curve parameter, which is what keeps the speed even.
// With one segment, resolution 2 and lengths {0, 1, 4}, e = 0.625 gives d = 2.5; that lies halfway
// between samples 1 and 2, so param is 1.5 / 2 = 0.75 and the curve is evaluated at u = 0.75 of
// segment 0.
Vec3 AlongPath(const TweenSlot& s, float e) {
    const auto& pts = s.points;
    if (pts.size() < 2 || e <= 0) return pts.empty() ? Channels3(s.start) : pts.front();
    if (e >= 1) return pts.back();
    float total = s.lengths.back();
    if (total <= 0) return pts.front();
    float d = e * total;
    // Finds the first sample beyond d; the one before it begins the stretch that holds d. This
    // relies on lengths never decreasing.
    auto it = std::upper_bound(s.lengths.begin(), s.lengths.end(), d);
    size_t j = it == s.lengths.begin() ? 0 : static_cast<size_t>(it - s.lengths.begin()) - 1;
    j = std::min(j, s.lengths.size() - 2);
    float segLen = s.lengths[j + 1] - s.lengths[j];
    // Repeated waypoints can make a stretch of no length, which must not be divided by.
    float f = segLen > 0 ? (d - s.lengths[j]) / segLen : 0;
    int res = std::max(1, s.resolution);
    // j counts samples and each segment has res of them, so the whole part of param is the segment
    // and the rest is u within it.
    float param = (static_cast<float>(j) + f) / static_cast<float>(res);
    size_t seg = std::min(static_cast<size_t>(param), pts.size() - 2);
    return CatmullRom(pts, seg, param - static_cast<float>(seg));
}

// Truncates, so 10 moves a second over 0.35 s give 3 steps. At least 2 are needed for one point to
// lie between the two resting ends, and BuildPunch divides by the count less one.
int StepsFor(const TweenSlot& s) { return std::max(2, static_cast<int>(static_cast<float>(s.vibrato) * s.duration)); }

// Fills only the inner points: the first and last stay zero, so the shake leaves from the start
// value and comes back to it. With 5 steps and fadeOut the inner points are scaled by 0.8, 0.6,
// 0.4 and 0.2.
void BuildShake(TweenSlot& s, Pcg32& rng) {
    int segs = StepsFor(s);
    s.points.assign(static_cast<size_t>(segs) + 1, Vec3{});
    float angle = rng.NextFloat01() * 360.0f;
    for (int i = 1; i < segs; ++i) {
        float fade = s.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segs) : 1.0f;
        // The first move keeps the random angle drawn above. With randomness 90 each later one
        // turns by 90 to 270 degrees, which throws it roughly to the other side.
        if (i > 1) angle += 180.0f + (rng.NextFloatInclusive() * 2.0f - 1.0f) * s.randomness;
        float r = angle * Mathf::Deg2Rad;
        float c = std::cos(r), sn = std::sin(r);
        s.points[static_cast<size_t>(i)] = {c * s.strength.x * fade, sn * s.strength.y * fade, c * s.strength.z * fade};
    }
}

// Odd points swing towards the punch held in strength, even ones back by elasticity, and all
// shrink with time. Four steps at elasticity 0.5 give factors 0, 1, -0.33, 0.33, 0. The zero ends
// bring the value back to its start.
void BuildPunch(TweenSlot& s) {
    int segs = StepsFor(s);
    s.points.assign(static_cast<size_t>(segs) + 1, Vec3{});
    float elasticity = Mathf::Clamp01(s.elasticity);
    for (int i = 1; i < segs; ++i) {
        float decay = 1.0f - static_cast<float>(i - 1) / static_cast<float>(segs - 1);
        float side = i % 2 == 1 ? 1.0f : -elasticity;
        s.points[static_cast<size_t>(i)] = s.strength * (decay * side);
    }
}

// Expects points to hold just the waypoints and leaves them with the start in front. It must run
// once per tween, as a second run would insert the start again; StartTween sees to that through
// the started flag.
void BuildPath(TweenSlot& s) {
    Vec3 start = Channels3(s.start);
    // Offsets are applied before the start is inserted, or the start would be shifted by itself.
    if (s.relative)
        for (auto& p : s.points) p += start;
    s.points.insert(s.points.begin(), start);
    size_t segs = s.points.size() - 1;
    int res = std::max(1, s.resolution);
    // One entry for each sample plus the leading 0: three waypoints at resolution 10 make 31.
    s.lengths.assign(segs * static_cast<size_t>(res) + 1, 0.0f);
    Vec3 prev = s.points[0];
    size_t k = 1;
    for (size_t seg = 0; seg < segs; ++seg)
        for (int j = 1; j <= res; ++j, ++k) {
            Vec3 p = CatmullRom(s.points, seg, static_cast<float>(j) / static_cast<float>(res));
            s.lengths[k] = s.lengths[k - 1] + Vec3::Distance(prev, p);
            prev = p;
        }
}

// Leaves generation, alive and links alone. The generation must survive reuse, or an old handle
// could match the slot's next tween. Run on release, it also drops the getter, setter and
// callbacks with whatever they captured, and the hold on the target's token.
void ResetSlot(TweenSlot& s) {
    s.started = s.completeFired = s.completing = s.unscaled = s.relative = s.snapping = s.integer = false;
    s.fadeOut = true;
    s.kind = TweenKind::Value;
    s.channels = 1;
    s.ease = kDefaultEase;
    s.loopType = LoopType::Restart;
    s.loops = 1;
    s.duration = s.delay = 0;
    s.elapsed = 0;
    s.lastPos = -1;
    s.sequence = -1;
    for (int c = 0; c < 4; ++c) s.start[c] = s.end[c] = s.change[c] = 0;
    s.strength = {};
    s.vibrato = 10;
    s.randomness = 90;
    s.elasticity = 1;
    s.resolution = 10;
    // Clearing keeps the vectors' memory for the slot's next use.
    s.points.clear();
    s.lengths.clear();
    s.get = nullptr;
    s.set = nullptr;
    s.target.reset();
    s.onStart = s.onUpdate = s.onComplete = nullptr;
    s.done.reset();
}

void ResetSlot(SequenceSlot& q) {
    q.started = q.unscaled = q.completing = false;
    q.fresh = true;
    q.loopType = LoopType::Restart;
    q.loops = 1;
    q.delay = 0;
    q.elapsed = q.local = q.duration = q.lastInsert = 0;
    q.loop = 0;
    q.items.clear();
    q.target.reset();
    q.onStart = q.onUpdate = q.onComplete = nullptr;
    q.done.reset();
}

// Only the odd loops of a yoyo run backwards: loop 0 goes forward, loop 1 back, loop 2 forward.
bool Forward(const SequenceSlot& q, int64_t loop) { return q.loopType != LoopType::Yoyo || loop % 2 == 0; }

// Every negative count means forever, and 0 is played as 1.
int LoopCount(int loops) { return loops < 0 ? -1 : std::max(1, loops); }

}  // namespace

// ---------------------------------------------------------------- rendering

/// EaseValue with the linear curve taken here: (1 - 0) * t + 0 is t itself, and linear is the curve of the
/// tweens that run most (the damage numbers' clocks).
inline float EaseOf(Ease ease, float t) {
    if (ease == Ease::Linear) return t <= 0 ? 0.0f : t >= 1 ? 1.0f : t;
    return EaseValue(ease, t);
}

/// Most steps: a value tween of one loop on its way, its value written here; false (nothing written) for any
/// other tween or a dead target, which RenderTween then handles. Gives what the general path gives: loop 0 (no
/// yoyo turn, no increment, so inc + e is e) and the clamped fraction.
[[gnu::always_inline]] inline bool RenderOnItsWay(TweenSlot& s, double pos) {
    double d = s.duration;
    // A zero duration is turned away here because pos / d needs a positive d; RenderTween shows
    // the end value for it.
    if (s.kind != TweenKind::Value || LoopCount(s.loops) != 1 || !(d > 0) || !TargetAlive(s.target)) return false;
    float e = EaseOf(s.ease, static_cast<float>(std::clamp(pos / d, 0.0, 1.0)));
    float v[4] = {0, 0, 0, 0};
    const int channels = s.channels;
    // Stored values are copied at the ends because start + (end - start) need not give end in
    // floats: from 1e8 to 1 the change rounds to -1e8 and the sum is 0, not 1.
    const float* from = e == 1 ? s.end : e == 0 ? s.start : nullptr;
    if (from) {
        for (int c = 0; c < channels; ++c) v[c] = from[c];
    } else {
        for (int c = 0; c < channels; ++c) v[c] = s.start[c] + s.change[c] * e;
    }
    // TweenValueTraits<int> truncates on reading, so without rounding 2.9 would arrive as 2.
    if (s.integer)
        for (int c = 0; c < channels; ++c) v[c] = std::nearbyint(v[c]);
    s.set(v);
    return true;
}

// Works out the loop and the fraction within it, mirrors the fraction on a yoyo's way back, eases
// it and turns it into a value. For a yoyo of 2 s loops at pos 2.5, loopIdx is 1 and frac 0.25, so
// t becomes 0.75.
bool RenderTween(TweenSlot& s, double pos, bool atEnd) {
    if (!TargetAlive(s.target)) return false;
    if (!atEnd && RenderOnItsWay(s, pos)) return true;
    int loops = LoopCount(s.loops);
    double d = s.duration;
    int64_t loopIdx = 0;
    double frac = 1;
    if (atEnd) {
        // Finite loops land on the last one, so two yoyo loops end on the start value. Endless
        // loops finish the one in progress: pos 5 with d = 2 gives ceil(2.5) - 1, loop 2.
        if (loops > 0)
            loopIdx = loops - 1;
        else if (d > 0)
            loopIdx = std::max<int64_t>(0, static_cast<int64_t>(std::ceil(pos / d - kSlack)) - 1);
    } else if (d > 0 && loops == 1) {
        // One loop (most tweens): the general case below gives the same, loop 0 and the clamped fraction.
        frac = std::clamp(pos / d, 0.0, 1.0);
    } else if (d > 0) {
        // A frame that lands on a loop boundary (give or take float noise) shows the end of the loop it closes.
        loopIdx = static_cast<int64_t>(std::floor(std::max(0.0, pos - kSlack) / d));
        // With d = 2 and pos = 4 the slack makes loopIdx 1, and the fraction comes out as 1
        // instead of 0 of loop 2.
        frac = std::clamp((pos - static_cast<double>(loopIdx) * d) / d, 0.0, 1.0);
        if (loops > 0 && loopIdx >= loops) {
            loopIdx = loops - 1;
            frac = 1;
        }
    }
    float t = static_cast<float>(frac);
    // Mirrored before easing, so the way back retraces the same curve in reverse.
    if (s.loopType == LoopType::Yoyo && loopIdx % 2 == 1) t = 1 - t;
    // Each finished loop adds one whole change: from 0 with a change of 10, loop 2 at e = 0.5
    // gives 25.
    float inc = s.loopType == LoopType::Incremental ? static_cast<float>(loopIdx) : 0.0f;
    float e = EaseOf(s.ease, t);
    float v[4] = {0, 0, 0, 0};
    switch (s.kind) {
        case TweenKind::Value:
            for (int c = 0; c < s.channels; ++c) {
                // The stored ends hold only for inc == 0; later incremental loops lie whole
                // changes further on.
                if (inc == 0 && e == 1)
                    v[c] = s.end[c];
                else if (inc == 0 && e == 0)
                    v[c] = s.start[c];
                else
                    v[c] = s.start[c] + s.change[c] * (inc + e);
                if (s.integer) v[c] = std::nearbyint(v[c]);
            }
            break;
        case TweenKind::Shake:
        case TweenKind::Punch: {
            Vec3 off = AlongSteps(s.points, e);
            const float o[3] = {off.x, off.y, off.z};
            for (int c = 0; c < s.channels && c < 3; ++c) {
                v[c] = s.start[c] + o[c];
                if (s.snapping) v[c] = std::nearbyint(v[c]);
            }
            break;
        }
        case TweenKind::Path: {
            Vec3 p = AlongPath(s, e);
            v[0] = p.x;
            v[1] = p.y;
            v[2] = p.z;
            break;
        }
    }
    // The setter may kill this very tween. The slot stays readable until Compact, so callers can
    // go on and test s.alive.
    s.set(v);
    return true;
}

// ---------------------------------------------------------------- the manager

namespace {
/// Slots are not recycled while a pass or a callback is running: a handler may kill or create tweens.
struct Busy {
    // A counter, not a flag, because these nest: a kill inside Advance must not allow recycling
    // while the outer pass still runs. The destructor also counts down when an exception leaves
    // the scope.
    explicit Busy(int& n) : n_(n) { ++n_; }
    ~Busy() { --n_; }
    int& n_;
};
}  // namespace

TweenManager& TweenManager::Get() {
    static TweenManager m;
    return m;
}

TweenManager::TweenManager() : rng_(kShakeSeed) {
    SetCapacity(Tweens::kDefaultTweenCapacity, Tweens::kDefaultSequenceCapacity);
}

// The pool never shrinks: a smaller number only lowers the count at which the next allocation
// warns and doubles the capacity.
void TweenManager::SetCapacity(int tweens, int sequences) {
    tweenCapacity_ = std::max(1, tweens);
    sequenceCapacity_ = std::max(1, sequences);
    // New slots go on the free lists lowest index on top, so live slots stay packed at the front.
    size_t oldTweens = tweens_.size(), oldSequences = sequences_.size();
    while (tweens_.size() < static_cast<size_t>(tweenCapacity_)) tweens_.emplace_back();
    while (sequences_.size() < static_cast<size_t>(sequenceCapacity_)) sequences_.emplace_back();
    freeTweens_.reserve(tweens_.size());
    freeSequences_.reserve(sequences_.size());
    for (size_t i = tweens_.size(); i-- > oldTweens;) freeTweens_.push_back(static_cast<uint32_t>(i));
    for (size_t i = sequences_.size(); i-- > oldSequences;) freeSequences_.push_back(static_cast<uint32_t>(i));
    active_.reserve(tweens_.size() + sequences_.size());
}

uint32_t TweenManager::AllocTween() {
    // Adds the frame hooks on first use, so creating a tween is enough to have it advanced.
    Tweens::Install();
    if (liveTweens_ >= tweenCapacity_) {
        int grown = tweenCapacity_ * 2;
        Log::Warning("tween capacity of {} exceeded: growing to {}", tweenCapacity_, grown);
        tweenCapacity_ = grown;
        active_.reserve(static_cast<size_t>(tweenCapacity_ + sequenceCapacity_));
    }
    // Reclaims dead slots before growing the pool, but only outside passes and callbacks: Compact
    // shortens active_ while Advance would be indexing it and clears slots whose callbacks may
    // still be running.
    if (freeTweens_.empty() && busy_ == 0 && dirty_) Compact();
    uint32_t idx;
    if (freeTweens_.empty()) {
        idx = static_cast<uint32_t>(tweens_.size());
        tweens_.emplace_back();
    } else {
        idx = freeTweens_.back();
        freeTweens_.pop_back();
    }
    TweenSlot& s = tweens_[idx];
    ResetSlot(s);
    s.alive = true;
    s.links = TargetLinks{};
    s.links.entry = idx;
    s.links.serial = nextSerial_++;
    ++liveTweens_;
    peakTweens_ = std::max(peakTweens_, liveTweens_);
    active_.push_back(idx);
    return idx;
}

uint32_t TweenManager::AllocSequence() {
    Tweens::Install();
    if (liveSequences_ >= sequenceCapacity_) {
        int grown = sequenceCapacity_ * 2;
        Log::Warning("sequence capacity of {} exceeded: growing to {}", sequenceCapacity_, grown);
        sequenceCapacity_ = grown;
        active_.reserve(static_cast<size_t>(tweenCapacity_ + sequenceCapacity_));
    }
    if (freeSequences_.empty() && busy_ == 0 && dirty_) Compact();
    uint32_t idx;
    if (freeSequences_.empty()) {
        idx = static_cast<uint32_t>(sequences_.size());
        sequences_.emplace_back();
    } else {
        idx = freeSequences_.back();
        freeSequences_.pop_back();
    }
    SequenceSlot& q = sequences_[idx];
    ResetSlot(q);
    q.alive = true;
    q.links = TargetLinks{};
    // active_ and the target lists mix both pools, and the top bit tells them apart: sequence 3 is
    // 0x80000003, tween 3 is plain 3.
    q.links.entry = idx | kSequenceBit;
    q.links.serial = nextSerial_++;
    ++liveSequences_;
    peakSequences_ = std::max(peakSequences_, liveSequences_);
    active_.push_back(idx | kSequenceBit);
    return idx;
}

// A reused slot keeps its index but has a newer generation, so handles to its former tween find
// nothing.
TweenSlot* TweenManager::FindTween(uint32_t slot, uint32_t generation) {
    if (generation == 0 || slot >= tweens_.size()) return nullptr;
    TweenSlot& s = tweens_[slot];
    return s.alive && s.generation == generation ? &s : nullptr;
}

SequenceSlot* TweenManager::FindSequence(uint32_t slot, uint32_t generation) {
    if (generation == 0 || slot >= sequences_.size()) return nullptr;
    SequenceSlot& q = sequences_[slot];
    return q.alive && q.generation == generation ? &q : nullptr;
}

void TweenManager::FinishAwait(std::optional<TaskCompletionSource<>>& done, bool canceled) {
    if (!done) return;
    // Moved out and cleared before it is completed, so code this sets running finds done empty and
    // cannot complete it twice.
    TaskCompletionSource<> tcs = std::move(*done);
    done.reset();
    if (canceled)
        tcs.TrySetCanceled();
    else
        tcs.TrySetResult();
}

bool TweenManager::StartTween(TweenSlot& s) {
    if (!TargetAlive(s.target)) {
        KillTween(s, false);
        return false;
    }
    s.get(s.start);
    switch (s.kind) {
        case TweenKind::Value:
            for (int c = 0; c < s.channels; ++c) {
                // Turns the offset into an absolute end once: start 5 with a relative end of 3
                // gives end 8 and change 3.
                if (s.relative) s.end[c] += s.start[c];
                s.change[c] = s.end[c] - s.start[c];
            }
            break;
        case TweenKind::Shake:
            BuildShake(s, rng_);
            break;
        case TweenKind::Punch:
            BuildPunch(s);
            break;
        case TweenKind::Path:
            BuildPath(s);
            break;
    }
    // Set before OnStart runs, so a Kill(true) from that callback does not start the tween again.
    s.started = true;
    Invoke(s.onStart, s.target, "start");
    // False when OnStart killed the tween; the caller must then leave it alone.
    return s.alive;
}

// Inlined into the frame's pass, its only caller: one call less for every running tween every frame.
[[gnu::always_inline]] inline void TweenManager::StepTween(TweenSlot& s, double dt) {
    if (!TargetAlive(s.target)) {
        KillTween(s, false);
        return;
    }
    // A step without time does nothing at all, not even OnUpdate, which is how scaled tweens stand
    // still at a time scale of zero.
    if (dt <= 0) return;
    s.elapsed += dt;
    if (s.elapsed + kSlack < s.delay) return;
    if (!s.started && !StartTween(s)) return;
    // Time past the delay is not lost: a delay of 0.5 with 0.52 elapsed starts at pos 0.02.
    double pos = std::max(0.0, s.elapsed - s.delay);
    int loops = LoopCount(s.loops);
    // A zero duration satisfies this in the first step after the delay, so such a tween jumps
    // straight to its end.
    bool finished = loops > 0 && pos + kSlack >= static_cast<double>(s.duration) * loops;
    // The common step is written right here; any other goes the general way.
    if (!(!finished && RenderOnItsWay(s, pos)) && !RenderTween(s, pos, finished)) {
        KillTween(s, false);
        return;
    }
    Invoke(s.onUpdate, s.target, "update");
    if (!s.alive || !finished) return;
    // OnComplete runs while the tween is still alive and its handle valid; awaiters are released
    // after it, by the kill. If the callback killed the tween itself, that kill returns at once.
    s.completing = true;
    Invoke(s.onComplete, s.target, "complete");
    KillTween(s, false);
}

void TweenManager::KillTween(TweenSlot& s, bool complete) {
    if (!s.alive) return;
    Busy busy(busy_);
    // The last test covers a sequence member whose OnComplete already ran in this pass; it is
    // ended without a second call.
    if (complete && !s.completing && !(s.sequence >= 0 && s.completeFired)) {
        // Completing needs the start value and change, so a tween still in its delay is started
        // first, OnStart included.
        if (!s.started && !StartTween(s)) return;
        // A member's own elapsed never advances; its time is the last position its sequence gave
        // it, or 0 if it was never reached.
        double at = s.sequence >= 0 ? std::max(0.0, s.lastPos) : s.elapsed;
        RenderTween(s, std::max(0.0, at - s.delay), true);
        if (!s.alive) return;
        s.completing = true;
        Invoke(s.onComplete, s.target, "complete");
        if (!s.alive) return;
    }
    s.alive = false;
    // Must happen while s.target is still set, since the list's head and tail live in that token.
    Unlink(s.links.entry);
    BumpGeneration(s.generation);
    --liveTweens_;
    dirty_ = true;
    // An awaiter sees a normal end even for a killed tween; only Reset cancels.
    FinishAwait(s.done, false);
}

// ---------------------------------------------------------------- sequences

void TweenManager::StartSequence(SequenceSlot& q) {
    q.started = true;
    // Stable insertion sort by start time: the timeline is walked in time order, ties in order of addition.
    auto& items = q.items;
    for (size_t i = 1; i < items.size(); ++i)
        for (size_t j = i; j > 0 && items[j - 1].at > items[j].at; --j) std::swap(items[j - 1], items[j]);
    q.loop = 0;
    q.local = 0;
    q.fresh = true;
    Invoke(q.onStart, q.target, "start");
}

// Here pos counts from the member's place on the timeline, delay included, and length is the delay
// plus all loops. With a delay of 0.5, pos 0.3 is still waiting.
void TweenManager::GotoMember(TweenSlot& m, double pos, bool forward, double length) {
    if (!TargetAlive(m.target)) {
        m.lastPos = pos;
        return;
    }
    double inner = pos - m.delay;
    if (inner < 0) {
        // A started member gets back before its delay only when the sequence runs backwards; it
        // then rests on its start value.
        if (m.started) RenderTween(m, 0, false);
        m.lastPos = pos;
        m.completeFired = false;
        return;
    }
    if (!m.started && !StartTween(m)) return;
    bool atEnd = pos + kSlack >= length;
    RenderTween(m, inner, atEnd);
    m.lastPos = pos;
    Invoke(m.onUpdate, m.target, "update");
    if (!m.alive) return;
    if (!atEnd) {
        // Leaving the end arms OnComplete again, so each forward pass can fire it once. Arriving
        // at the end backwards does not.
        m.completeFired = false;
    } else if (forward && !m.completeFired) {
        m.completeFired = true;
        Invoke(m.onComplete, m.target, "complete");
        if (m.alive) FinishAwait(m.done, false);
    }
}

void TweenManager::MoveSequence(SequenceSlot& q, double to) {
    // A callback fires when it lies after from and up to to, so one exactly on a step fires once:
    // at 1.0 it is due moving 0.5 to 1.0, not in the next move. Starting a pass from -1 makes
    // those at 0 due.
    double from = q.fresh ? -1.0 : q.local;
    bool forward = q.fresh || to >= q.local;
    q.fresh = false;
    q.local = to;
    size_t n = q.items.size();
    for (size_t k = 0; k < n && q.alive; ++k) {
        SequenceItem& item = q.items[forward ? k : n - 1 - k];
        if (item.generation == 0) {
            bool due = forward ? item.at > from + kSlack && item.at <= to + kSlack
                               : item.at < from - kSlack && item.at >= to - kSlack;
            if (due) Invoke(item.callback, q.target, "sequence");
            continue;
        }
        // A member killed on its own is skipped and the rest of the timeline plays on.
        TweenSlot* m = FindTween(item.tween, item.generation);
        if (!m) continue;
        if (forward ? to + kSlack < item.at : m->lastPos < 0) continue;  // not reached yet / never reached
        // A member passed within one step still lands on its end: at 1 with length 0.5, a move to
        // 2 gives p = 0.5.
        double p = std::clamp(to - item.at, 0.0, item.length);
        // Members resting at their end are not written again or given OnUpdate every frame, which
        // leaves their value free for later members.
        if (p == m->lastPos) continue;
        GotoMember(*m, p, forward, item.length);
    }
}

void TweenManager::RewindSequence(SequenceSlot& q) {
    // Goes from last to first so that, when several members move the same value, the earliest
    // one's start is written last. After 0 to 1 followed by 1 to 2, the value goes to 1, then 0.
    for (size_t k = q.items.size(); k-- > 0;) {
        SequenceItem& item = q.items[k];
        if (item.generation == 0) continue;
        TweenSlot* m = FindTween(item.tween, item.generation);
        if (!m) continue;
        if (m->started) RenderTween(*m, 0, false);
        // -1 makes position 0 count as a move in the next pass. The members stay started, so their
        // start values are not read again.
        m->lastPos = -1;
        m->completeFired = false;
    }
    q.fresh = true;
    q.local = 0;
}

void TweenManager::GotoSequence(SequenceSlot& q, int64_t loop, double local) {
    double d = q.duration;
    while (q.loop < loop && q.alive) {
        // Plays each loop out to its end before the next, so its remaining callbacks fire and its
        // members reach their final values.
        MoveSequence(q, Forward(q, q.loop) ? d : 0.0);
        if (!q.alive) return;
        // A very short sequence may pass many loops in one frame: play the last two, skip whole pairs before.
        int64_t gap = loop - q.loop;
        // Whole pairs keep the yoyo direction right. Going from loop 0 to 7, loop 0 is played, 1
        // to 4 are skipped, 5 and 6 are played, then 7 is entered.
        if (gap > 2) q.loop += (gap - 2) / 2 * 2;
        ++q.loop;
        // A yoyo turns where it stands. As the pass is not fresh, a callback right on the turn
        // fires only for the loop that reaches it.
        if (q.loopType != LoopType::Yoyo) RewindSequence(q);
    }
    // local is the time spent in this loop, so on the way back with d = 3, a local of 1 is
    // timeline position 2.
    if (q.alive) MoveSequence(q, Forward(q, q.loop) ? local : d - local);
}

void TweenManager::StepSequence(SequenceSlot& q, double dt) {
    if (!TargetAlive(q.target)) {
        KillSequence(q, false);
        return;
    }
    if (dt <= 0) return;
    q.elapsed += dt;
    if (q.elapsed + kSlack < q.delay) return;
    if (!q.started) {
        StartSequence(q);
        if (!q.alive) return;
    }
    double pos = std::max(0.0, q.elapsed - q.delay);
    int loops = LoopCount(q.loops);
    double d = q.duration;
    bool finished = loops > 0 && pos + kSlack >= d * loops;
    int64_t loop = 0;
    double local = 0;
    if (finished) {
        loop = loops - 1;
        local = d;
    } else if (d > 0) {
        // Uses the same boundary rule as RenderTween: a step ending on a loop's edge shows the end
        // of that loop.
        loop = static_cast<int64_t>(std::floor(std::max(0.0, pos - kSlack) / d));
        local = std::clamp(pos - static_cast<double>(loop) * d, 0.0, d);
    }
    GotoSequence(q, loop, local);
    if (!q.alive) return;
    Invoke(q.onUpdate, q.target, "update");
    if (!q.alive || !finished) return;
    q.completing = true;
    Invoke(q.onComplete, q.target, "complete");
    KillSequence(q, false);
}

void TweenManager::KillSequence(SequenceSlot& q, bool complete) {
    if (!q.alive) return;
    Busy busy(busy_);
    if (complete && !q.completing) {
        if (!q.started) {
            StartSequence(q);
            if (!q.alive) return;
        }
        int loops = LoopCount(q.loops);
        // Plays through the loops that are left, firing callbacks and member completions on the
        // way as GotoSequence does. An endless sequence finishes only its current loop.
        GotoSequence(q, loops > 0 ? loops - 1 : q.loop, q.duration);
        if (!q.alive) return;
        q.completing = true;
        Invoke(q.onComplete, q.target, "complete");
        if (!q.alive) return;
    }
    q.alive = false;
    Unlink(q.links.entry);
    BumpGeneration(q.generation);
    --liveSequences_;
    dirty_ = true;
    // Members end where they stand, without completing. Callback items have generation 0, for
    // which FindTween gives null.
    for (auto& item : q.items)
        if (TweenSlot* m = FindTween(item.tween, item.generation)) KillTween(*m, false);
    FinishAwait(q.done, false);
}

// ---------------------------------------------------------------- whole-module operations

TargetLinks& TweenManager::LinksOf(uint32_t entry) {
    return (entry & kSequenceBit) ? sequences_[entry & ~kSequenceBit].links : tweens_[entry].links;
}

std::shared_ptr<LifeToken>& TweenManager::TargetOf(uint32_t entry) {
    return (entry & kSequenceBit) ? sequences_[entry & ~kSequenceBit].target : tweens_[entry].target;
}

void TweenManager::Unlink(uint32_t entry) {
    TargetLinks& l = LinksOf(entry);
    if (!l.linked) return;
    LifeToken& token = *TargetOf(entry);
    if (l.prev == UINT32_MAX)
        token.firstTween = l.next;
    else
        LinksOf(l.prev).next = l.next;
    if (l.next == UINT32_MAX)
        token.lastTween = l.prev;
    else
        LinksOf(l.next).prev = l.prev;
    l.prev = l.next = UINT32_MAX;
    l.linked = false;
}

void TweenManager::BindTarget(uint32_t entry, const std::shared_ptr<LifeToken>& target) {
    // Must come before the target is replaced, because unlinking reads the old target's token.
    Unlink(entry);
    std::shared_ptr<LifeToken>& slotTarget = TargetOf(entry);
    slotTarget = target;
    if (!target) return;
    // Kept in creation order, as the kills of a target have always gone; a target is nearly always bound
    // right after creation, so this finds its place at the end.
    TargetLinks& l = LinksOf(entry);
    // Walks back from the tail past entries created later: binding serial 5 into a list of 3 and 8
    // puts it between them.
    uint32_t after = target->lastTween;
    while (after != UINT32_MAX && LinksOf(after).serial > l.serial) after = LinksOf(after).prev;
    l.prev = after;
    l.next = after == UINT32_MAX ? target->firstTween : LinksOf(after).next;
    if (after == UINT32_MAX)
        target->firstTween = entry;
    else
        LinksOf(after).next = entry;
    if (l.next == UINT32_MAX)
        target->lastTween = entry;
    else
        LinksOf(l.next).prev = entry;
    l.linked = true;
}

int TweenManager::KillAll(const Object* target, bool complete) {
    if (!target) return 0;
    Busy busy(busy_);
    LifeToken& token = *target->lifeToken();
    // Only what was bound before this call; a completion callback may bind new tweens to the same target.
    uint64_t bound = nextSerial_;
    int count = 0;
    // A kill unlinks its entry, so the oldest left is always at the head; once the head is newer than the
    // call, so is all that follows.
    for (uint32_t e = token.firstTween; e != UINT32_MAX && LinksOf(e).serial < bound; e = token.firstTween) {
        // Members that die with their sequence are not counted separately.
        if (e & kSequenceBit)
            KillSequence(sequences_[e & ~kSequenceBit], complete);
        else
            KillTween(tweens_[e], complete);
        ++count;
        if (token.firstTween == e) break;  // never spin on an entry that did not die
    }
    return count;
}

bool TweenManager::IsTweening(const Object* target) const {
    // Every kill unlinks its entry straight away, so a list that is not empty means something is
    // active.
    return target && target->lifeToken()->firstTween != UINT32_MAX;
}

void TweenManager::Advance(float dt, float unscaledDt) {
    {
        Busy busy(busy_);
        // Tweens created during this pass (by callbacks) start advancing next frame.
        size_t n = active_.size();
        // Indexes rather than iterators, as a callback may add to active_ and make it reallocate.
        for (size_t i = 0; i < n; ++i) {
            uint32_t e = active_[i];
            if (e & kSequenceBit) {
                SequenceSlot& q = sequences_[e & ~kSequenceBit];
                if (!q.alive) continue;
                // Catching per entry lets the others advance this frame. The kill does not
                // complete, so the setter that threw is not called again.
                try {
                    StepSequence(q, q.unscaled ? unscaledDt : dt);
                } catch (const std::exception& ex) {
                    Log::Error("sequence step threw: {}", ex.what());
                    KillSequence(q, false);
                }
            } else {
                TweenSlot& s = tweens_[e];
                if (!s.alive || s.sequence >= 0) continue;
                try {
                    StepTween(s, s.unscaled ? unscaledDt : dt);
                } catch (const std::exception& ex) {
                    Log::Error("tween step threw: {}", ex.what());
                    KillTween(s, false);
                }
            }
        }
    }
    // The block above has ended its Busy by now, so busy_ is zero unless this Advance was itself
    // called from a callback or another pass.
    if (busy_ == 0 && dirty_) Compact();
}

void TweenManager::Release(uint32_t entry) {
    if (entry & kSequenceBit) {
        uint32_t idx = entry & ~kSequenceBit;
        ResetSlot(sequences_[idx]);
        freeSequences_.push_back(idx);
    } else {
        ResetSlot(tweens_[entry]);
        freeTweens_.push_back(entry);
    }
}

// Closes the gaps in place and keeps creation order, on which the order of updates depends. A slot
// returns to its free list only here, together with its entry leaving active_, so no index can be
// listed twice.
void TweenManager::Compact() {
    size_t w = 0;
    for (size_t r = 0; r < active_.size(); ++r) {
        uint32_t e = active_[r];
        bool alive = (e & kSequenceBit) ? sequences_[e & ~kSequenceBit].alive : tweens_[e].alive;
        if (alive)
            active_[w++] = e;
        else
            Release(e);
    }
    active_.resize(w);
    dirty_ = false;
}

void TweenManager::Reset() {
    // Awaiters of killed tweens are resumed with OperationCanceled; they may start new tweens, so repeat.
    for (int round = 0; round < 8; ++round) {
        bool any = false;
        {
            Busy busy(busy_);
            // The size is read again each time, so tweens started by awaiters during the sweep are
            // ended in it too.
            for (size_t i = 0; i < active_.size(); ++i) {
                uint32_t e = active_[i];
                if (e & kSequenceBit) {
                    SequenceSlot& q = sequences_[e & ~kSequenceBit];
                    if (!q.alive) continue;
                    // Ended by hand rather than through KillSequence, so that awaiters are
                    // canceled. Members need no special care: they have entries of their own in
                    // active_.
                    q.alive = false;
                    Unlink(e);
                    BumpGeneration(q.generation);
                    --liveSequences_;
                    FinishAwait(q.done, true);
                } else {
                    TweenSlot& s = tweens_[e];
                    if (!s.alive) continue;
                    s.alive = false;
                    Unlink(e);
                    BumpGeneration(s.generation);
                    --liveTweens_;
                    FinishAwait(s.done, true);
                }
                any = true;
                dirty_ = true;
            }
        }
        if (!any) break;
    }
    busy_ = 0;
    Compact();
    peakTweens_ = peakSequences_ = 0;
    // Only the limits go back to their defaults; slots already in the pool stay.
    tweenCapacity_ = Tweens::kDefaultTweenCapacity;
    sequenceCapacity_ = Tweens::kDefaultSequenceCapacity;
    rng_.Seed(kShakeSeed);
}

}  // namespace detail

// ---------------------------------------------------------------- Tweens

void Tweens::SetCapacity(int tweens, int sequences) {
    Install();
    detail::TweenManager::Get().SetCapacity(tweens, sequences);
}
int Tweens::tweenCapacity() { return detail::TweenManager::Get().tweenCapacity(); }
int Tweens::sequenceCapacity() { return detail::TweenManager::Get().sequenceCapacity(); }
int Tweens::ActiveTweenCount() { return detail::TweenManager::Get().liveTweens(); }
int Tweens::ActiveSequenceCount() { return detail::TweenManager::Get().liveSequences(); }
int Tweens::PeakTweenCount() { return detail::TweenManager::Get().peakTweens(); }
int Tweens::PeakSequenceCount() { return detail::TweenManager::Get().peakSequences(); }

void Tweens::Install() {
    // Without this flag every allocation would add another hook, and tweens would advance several
    // times a frame.
    static bool installed = false;
    if (installed) return;
    installed = true;
    FrameLoop::AddHook(FramePhase::Tweens,
                       [] { detail::TweenManager::Get().Advance(Time::deltaTime(), Time::unscaledDeltaTime()); });
    FrameLoop::AddResetHook([] { detail::TweenManager::Get().Reset(); });
}

// Advances by the given times directly, on top of whatever the frame hook does.
void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    detail::TweenManager::Get().Advance(deltaTime, unscaledDeltaTime);
}

}  // namespace engine
