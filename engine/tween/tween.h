// Tweens: animate a value from where it is to an end value over time, through a getter and a setter.
//   engine::Tween::Move(transform(), {0, 2, 0}, 0.3f).SetEase(engine::Ease::OutBack);
//   engine::Tween::To([this] { return size; }, [this](float v) { size = v; }, 8.0f, 0.5f).SetTarget(this);
//   engine::Tween::LocalMoveY(icon, 36, 0.8f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
//   co_await engine::Tween::Scale(card, 1.2f, 0.2f).AwaitCompletion();
//   engine::Tween::KillAll(&transform());          // stop everything running on this transform
// A Tween is a small handle: copy it freely; once its tween has finished or been killed every call on it is a
// no-op. The start value is read when the tween starts (after its delay), so a tween queued behind another
// one starts from wherever the first one left the value. Tweens advance in the frame loop's tween phase, by
// scaled time unless SetUnscaled() is set. A tween bound to a target (SetTarget, and every Transform shortcut,
// which binds the transform) stops, without calling its setter again, once the target is destroyed.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/task/task.h"
#include "engine/tween/ease.h"

namespace engine {

class Transform;
class Sequence;

/// How a looping tween plays each new loop.
enum class LoopType {
    Restart,      // from the start value again
    Yoyo,         // back and forth
    Incremental,  // each loop goes on from the previous loop's end by the same change
};

namespace detail {
struct TweenSlot;

/// The value types a tween can animate, seen as up to four float channels.
template <class T>
struct TweenValueTraits;
template <>
struct TweenValueTraits<float> {
    static constexpr int kChannels = 1;
    static constexpr bool kInteger = false;
    static void Write(float v, float* out) { out[0] = v; }
    static float Read(const float* in) { return in[0]; }
};
template <>
struct TweenValueTraits<int> {
    static constexpr int kChannels = 1;
    static constexpr bool kInteger = true;
    static void Write(int v, float* out) { out[0] = static_cast<float>(v); }
    static int Read(const float* in) { return static_cast<int>(in[0]); }  // already rounded
};
template <>
struct TweenValueTraits<Vec2> {
    static constexpr int kChannels = 2;
    static constexpr bool kInteger = false;
    static void Write(Vec2 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
    }
    static Vec2 Read(const float* in) { return {in[0], in[1]}; }
};
template <>
struct TweenValueTraits<Vec3> {
    static constexpr int kChannels = 3;
    static constexpr bool kInteger = false;
    static void Write(Vec3 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
    static Vec3 Read(const float* in) { return {in[0], in[1], in[2]}; }
};
template <>
struct TweenValueTraits<Color> {
    static constexpr int kChannels = 4;
    static constexpr bool kInteger = false;
    static void Write(Color v, float* out) {
        out[0] = v.r;
        out[1] = v.g;
        out[2] = v.b;
        out[3] = v.a;
    }
    static Color Read(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

using ChannelGetter = std::function<void(float*)>;
using ChannelSetter = std::function<void(const float*)>;

/// Allocates a from-current-to-end tween over `channels` float channels (the typed To() wraps this).
struct TweenHandleData {
    uint32_t slot = 0;
    uint32_t generation = 0;
};
TweenHandleData CreateValueTween(int channels, bool integer, ChannelGetter get, ChannelSetter set, const float* end,
                                 float duration);
}  // namespace detail

class Tween {
public:
    /// An empty handle; every call on it does nothing.
    Tween() = default;

    // ---- creation: any value through a getter and a setter ----

    /// Tweens the value `getter` returns (float, int, Vec2, Vec3 or Color) to `end` over `duration` seconds,
    /// writing each step through `setter`. Bind the owner of the value with SetTarget().
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> end, float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        using Traits = detail::TweenValueTraits<T>;
        float e[4] = {0, 0, 0, 0};
        Traits::Write(end, e);
        return Tween(detail::CreateValueTween(
            Traits::kChannels, Traits::kInteger,
            [g = std::move(getter)](float* out) mutable { Traits::Write(g(), out); },
            [s = std::move(setter)](const float* in) mutable { s(Traits::Read(in)); }, e, duration));
    }

    /// Shakes a Vec3 value around its start: `vibrato` moves a second, each turning about 180 degrees plus up
    /// to +-`randomness` degrees, sized by `strength` per axis (fading to nothing with fadeOut). Linear ease.
    /// The random draws come from the tween module's own seeded generator, so runs repeat exactly.
    static Tween Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter, float duration, Vec3 strength,
                       int vibrato = 10, float randomness = 90, bool snapping = false, bool fadeOut = true);
    /// Punches a Vec3 value towards start + `punch` and springs it back, `vibrato` swings a second, each back
    /// swing `elasticity` (0..1) as far as the forward one; ends exactly on the start value. Linear ease.
    static Tween Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch, float duration,
                       int vibrato = 10, float elasticity = 1, bool snapping = false);

    // ---- creation: Transform shortcuts (each binds the transform as its target) ----

    /// World position.
    static Tween Move(Transform& t, Vec3 end, float duration);
    static Tween MoveX(Transform& t, float end, float duration);
    static Tween MoveY(Transform& t, float end, float duration);
    /// Local position.
    static Tween LocalMove(Transform& t, Vec3 end, float duration);
    static Tween LocalMoveX(Transform& t, float end, float duration);
    static Tween LocalMoveY(Transform& t, float end, float duration);
    /// Local scale: uniform (all three axes), per vector, or per axis.
    static Tween Scale(Transform& t, float end, float duration);
    static Tween Scale(Transform& t, Vec3 end, float duration);
    static Tween ScaleX(Transform& t, float end, float duration);
    static Tween ScaleY(Transform& t, float end, float duration);
    /// Rotation about z in degrees (world, or local). Plain interpolation of the angle: 0 -> 720 spins twice;
    /// with SetRelative() the end is a turn added to the current angle.
    static Tween Rotate(Transform& t, float endDegrees, float duration);
    static Tween LocalRotate(Transform& t, float endDegrees, float duration);
    /// Shakes the local position / local scale / local rotation (see Shake). A float strength shakes x and y.
    static Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                               bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true) {
        return ShakePosition(t, duration, Vec3{strength, strength, 0}, vibrato, randomness, snapping, fadeOut);
    }
    static Tween ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                            bool fadeOut = true);
    static Tween ShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                            bool fadeOut = true) {
        return ShakeScale(t, duration, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
    }
    static Tween ShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    /// Punches the local position / local scale / local rotation (see Punch).
    static Tween PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1,
                               bool snapping = false);
    static Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween PunchRotation(Transform& t, float punchDegrees, float duration, int vibrato = 10,
                               float elasticity = 1);
    /// Moves the world (or local) position along a Catmull-Rom curve from where it is through `waypoints`, at
    /// even speed; `resolution` samples per segment measure the curve. SetRelative() makes the waypoints
    /// offsets from the start.
    static Tween Path(Transform& t, std::vector<Vec3> waypoints, float duration, int resolution = 10);
    static Tween LocalPath(Transform& t, std::vector<Vec3> waypoints, float duration, int resolution = 10);

    // ---- creation: colour and alpha of anything with a colour ----

    /// Fades `obj`'s alpha: through alpha()/SetAlpha(float) when it has them (a canvas group), else through the
    /// alpha channel of color()/SetColor(Color). Binds `obj` as the target.
    template <class T>
    static Tween Fade(T& obj, float endAlpha, float duration) {
        static_assert(std::is_base_of_v<Object, T>, "Fade needs an engine object to bind as its target");
        T* p = &obj;
        if constexpr (requires(T & o) {
                          { o.alpha() } -> std::convertible_to<float>;
                          o.SetAlpha(0.0f);
                      }) {
            return To([p] { return static_cast<float>(p->alpha()); }, [p](float a) { p->SetAlpha(a); }, endAlpha,
                      duration)
                .SetTarget(p);
        } else {
            return To([p] { return static_cast<Color>(p->color()).a; },
                      [p](float a) {
                          Color c = p->color();
                          c.a = a;
                          p->SetColor(c);
                      },
                      endAlpha, duration)
                .SetTarget(p);
        }
    }
    /// Tweens `obj`'s colour through color()/SetColor(Color). Binds `obj` as the target.
    template <class T>
    static Tween ColorTo(T& obj, Color end, float duration) {
        static_assert(std::is_base_of_v<Object, T>, "ColorTo needs an engine object to bind as its target");
        T* p = &obj;
        return To([p] { return static_cast<Color>(p->color()); }, [p](Color c) { p->SetColor(c); }, end, duration)
            .SetTarget(p);
    }

    // ---- settings (chainable; set them before the tween starts) ----

    /// The curve (OutQuad by default).
    Tween SetEase(Ease ease) const;
    /// Seconds to wait before starting (only before the first loop).
    Tween SetDelay(float seconds) const;
    /// Plays `loops` times (-1: forever) in the given way.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// Runs on unscaled time, so it plays on while the game is paused.
    Tween SetUnscaled(bool unscaled = true) const;
    /// Binds the tween to `target`: it dies with it, and KillAll/IsTweening find it by it.
    Tween SetTarget(Object* target) const;
    Tween SetTarget(Object& target) const { return SetTarget(&target); }
    /// Treats the end value as an offset from the start value.
    Tween SetRelative(bool relative = true) const;
    /// Called once when the tween starts (after its delay).
    Tween OnStart(std::function<void()> fn) const;
    /// Called after every step that changed the value.
    Tween OnUpdate(std::function<void()> fn) const;
    /// Called when the tween reaches its end (never for infinite loops, unless killed with complete).
    Tween OnComplete(std::function<void()> fn) const;

    // ---- control and queries ----

    /// Stops the tween; with `complete` it first jumps to its end value and runs OnComplete.
    void Kill(bool complete = false) const;
    /// True while the tween exists (waiting for its delay, running, or inside a running sequence).
    bool IsActive() const;
    /// Seconds of one loop; with `includeLoops`, of all loops plus the delay (-1 for infinite loops).
    float Duration(bool includeLoops = false) const;
    /// A task that finishes when the tween completes or is killed. When the object whose code awaits it
    /// (see TaskOwnerScope) is destroyed meanwhile, the wait ends with OperationCanceled instead.
    Task<> AwaitCompletion() const;

    /// Kills every tween and sequence bound to `target`; returns how many were killed.
    static int KillAll(Object* target, bool complete = false);
    static int KillAll(Object& target, bool complete = false) { return KillAll(&target, complete); }
    /// True while any tween or sequence bound to `target` is active.
    static bool IsTweening(const Object* target);
    static bool IsTweening(const Object& target) { return IsTweening(&target); }

    bool operator==(const Tween& o) const { return h_.slot == o.h_.slot && h_.generation == o.h_.generation; }

private:
    friend class Sequence;
    explicit Tween(detail::TweenHandleData h) : h_(h) {}
    static Tween MakeShake(int channels, detail::ChannelGetter get, detail::ChannelSetter set, float duration,
                           Vec3 strength, int vibrato, float randomness, bool snapping, bool fadeOut);
    static Tween MakePunch(int channels, detail::ChannelGetter get, detail::ChannelSetter set, Vec3 punch,
                           float duration, int vibrato, float elasticity, bool snapping);
    static Tween MakePath(Transform& t, bool local, std::vector<Vec3> waypoints, float duration, int resolution);
    detail::TweenSlot* slot() const;
    detail::TweenHandleData h_;
};

}  // namespace engine
