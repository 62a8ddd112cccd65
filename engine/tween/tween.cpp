/*
 * Creates tweens in slots owned by TweenManager and gives out Tween handles that find their slot
 * again by index and generation. Factories reduce a property to a getter and setter over a flat
 * float array, so one slot layout serves floats, vectors, shakes, punches and paths. The Transform
 * shortcuts capture a bare pointer and bind the tween to that Transform as its target. Settings
 * write straight into the slot and, like the control calls, do nothing once the handle is stale.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/core/owner_scope.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_internal.h"

namespace engine {

namespace detail {

// Allocates and fills the slot of a plain value tween; the special kinds are built on it as well.
// `end` must point to at least `channels` floats, which are copied, so the caller's array may be
// temporary. A negative duration becomes 0. The returned generation ties the handle to this use of
// the slot, so a handle from an earlier use does not match.
TweenHandleData CreateValueTween(int channels, bool integer, ChannelGetter get, ChannelSetter set, const float* end,
                                 float duration) {
    auto& m = TweenManager::Get();
    uint32_t idx = m.AllocTween();
    TweenSlot& s = m.tween(idx);
    s.kind = TweenKind::Value;
    s.channels = channels;
    s.integer = integer;
    s.get = std::move(get);
    s.set = std::move(set);
    for (int c = 0; c < channels; ++c) s.end[c] = end[c];
    s.duration = std::max(0.0f, duration);
    return {idx, s.generation};
}

namespace {

// Makes a value tween and then changes its kind. Shake, punch and path take their motion from
// strength or waypoints that the caller stores afterwards, so the end values are just zeros; the
// array has room for at most 4 channels.
TweenHandleData CreateSpecial(TweenKind kind, int channels, ChannelGetter get, ChannelSetter set, float duration) {
    const float none[4] = {0, 0, 0, 0};
    TweenHandleData h = CreateValueTween(channels, false, std::move(get), std::move(set), none, duration);
    TweenSlot& s = TweenManager::Get().tween(h.slot);
    s.kind = kind;
    // SetEase on the returned handle can still replace this. A path keeps the ease its slot came
    // with.
    if (kind != TweenKind::Path) s.ease = Ease::Linear;  // the steps are the motion: keep them evenly timed
    return h;
}

// Both parameters are taken by value because they must live in the coroutine while it is
// suspended. A null owner means the wait was begun outside any owning object, and it then ends
// without the check.
Task<> AwaitDone(Task<> inner, std::shared_ptr<LifeToken> owner) {
    co_await inner;
    // The awaiting object died while the tween ran: do not resume into it.
    if (owner && !owner->object) throw OperationCanceled();
}

// Adapts a Vec3 getter to the channel form: the vector is written into the float array the caller
// passes in.
ChannelGetter Vec3Getter(std::function<Vec3()> g) {
    return [g = std::move(g)](float* o) { TweenValueTraits<Vec3>::Write(g(), o); };
}
ChannelSetter Vec3Setter(std::function<void(Vec3)> s) {
    return [s = std::move(s)](const float* in) { s(TweenValueTraits<Vec3>::Read(in)); };
}

}  // namespace

// The completion source is made on the first wait, so tweens nobody awaits don't pay for one;
// later waits take their task from the same source. This is a plain function and not a coroutine,
// so the reference to `done` is used just during the call and is not kept across a suspension.
Task<> AwaitSlot(std::optional<TaskCompletionSource<>>& done) {
    if (!done) done.emplace();
    // Read now, while the awaiting code's scope is current; after a suspension another object
    // could be the current one.
    Object* owner = TaskOwnerScope::Current();
    return AwaitDone(done->GetTask(), owner ? owner->lifeToken() : nullptr);
}

}  // namespace detail

using detail::TweenKind;
using detail::TweenManager;
using detail::TweenSlot;

TweenSlot* Tween::slot() const { return TweenManager::Get().FindTween(h_.slot, h_.generation); }

// ---------------------------------------------------------------- shake, punch, path

Tween Tween::MakeShake(int channels, detail::ChannelGetter get, detail::ChannelSetter set, float duration,
                       Vec3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    auto h = detail::CreateSpecial(TweenKind::Shake, channels, std::move(get), std::move(set), duration);
    TweenSlot& s = TweenManager::Get().tween(h.slot);
    s.strength = strength;
    // At least 1, so a count of 0 or less never reaches the slot.
    s.vibrato = std::max(1, vibrato);
    // Degrees are held to half a turn: 250 becomes 180 and -10 becomes 0.
    s.randomness = std::clamp(randomness, 0.0f, 180.0f);
    s.snapping = snapping;
    s.fadeOut = fadeOut;
    return Tween(h);
}

Tween Tween::MakePunch(int channels, detail::ChannelGetter get, detail::ChannelSetter set, Vec3 punch, float duration,
                       int vibrato, float elasticity, bool snapping) {
    auto h = detail::CreateSpecial(TweenKind::Punch, channels, std::move(get), std::move(set), duration);
    TweenSlot& s = TweenManager::Get().tween(h.slot);
    // The punch vector shares the `strength` field with shakes; the slot's kind tells which motion
    // it feeds.
    s.strength = punch;
    s.vibrato = std::max(1, vibrato);
    s.elasticity = elasticity;
    s.snapping = snapping;
    return Tween(h);
}

// Builds a path tween over the Transform's position, in local or world space. Just the getter and
// setter differ between the two; kind, waypoints and resolution are stored the same way. The space
// chosen here is also the one the waypoints are given in.
Tween Tween::MakePath(Transform& t, bool local, std::vector<Vec3> waypoints, float duration, int resolution) {
    Transform* p = &t;
    detail::ChannelGetter get;
    detail::ChannelSetter set;
    if (local) {
        get = [p](float* o) { detail::TweenValueTraits<Vec3>::Write(p->localPosition(), o); };
        set = [p](const float* in) { p->SetLocalPosition(detail::TweenValueTraits<Vec3>::Read(in)); };
    } else {
        get = [p](float* o) { detail::TweenValueTraits<Vec3>::Write(p->position(), o); };
        set = [p](const float* in) { p->SetPosition(detail::TweenValueTraits<Vec3>::Read(in)); };
    }
    auto h = detail::CreateSpecial(TweenKind::Path, 3, std::move(get), std::move(set), duration);
    TweenSlot& s = TweenManager::Get().tween(h.slot);
    s.points = std::move(waypoints);
    // A resolution of 0 or less is raised to 1.
    s.resolution = std::max(1, resolution);
    // The closures hold a bare pointer, so the tween must die with the Transform; binding it as
    // the target sees to that.
    return Tween(h).SetTarget(p);
}

Tween Tween::Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter, float duration, Vec3 strength,
                   int vibrato, float randomness, bool snapping, bool fadeOut) {
    // No target is bound here, since the closures may touch anything. A caller whose closures use
    // an object should chain SetTarget, as the Transform shortcuts do.
    return MakeShake(3, detail::Vec3Getter(std::move(getter)), detail::Vec3Setter(std::move(setter)), duration,
                     strength, vibrato, randomness, snapping, fadeOut);
}

Tween Tween::Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch, float duration,
                   int vibrato, float elasticity, bool snapping) {
    // Note the order: punch comes before duration, while for shakes duration comes before
    // strength.
    return MakePunch(3, detail::Vec3Getter(std::move(getter)), detail::Vec3Setter(std::move(setter)), punch, duration,
                     vibrato, elasticity, snapping);
}

// ---------------------------------------------------------------- Transform shortcuts

Tween Tween::Move(Transform& t, Vec3 end, float duration) {
    // The closures outlive this call, so they copy the pointer instead of referring to the
    // parameter. The other shortcuts follow the same pattern.
    Transform* p = &t;
    return To([p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, end, duration).SetTarget(p);
}
Tween Tween::MoveX(Transform& t, float end, float duration) {
    Transform* p = &t;
    return To([p] { return p->position().x; },
              [p](float x) {
                  // The position is read afresh on each write and just x is changed, so a MoveY
                  // running at the same time keeps its y. Storing the whole vector at the start
                  // would undo the other tween's work.
                  Vec3 v = p->position();
                  v.x = x;
                  p->SetPosition(v);
              },
              end, duration)
        .SetTarget(p);
}
Tween Tween::MoveY(Transform& t, float end, float duration) {
    Transform* p = &t;
    return To([p] { return p->position().y; },
              [p](float y) {
                  // The counterpart of MoveX: x and z keep whatever they hold at this moment.
                  Vec3 v = p->position();
                  v.y = y;
                  p->SetPosition(v);
              },
              end, duration)
        .SetTarget(p);
}
Tween Tween::LocalMove(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    // Start and end are both in local space, so a moving parent still carries the object along
    // during the tween.
    return To([p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, end, duration).SetTarget(p);
}
Tween Tween::LocalMoveX(Transform& t, float end, float duration) {
    Transform* p = &t;
    return To([p] { return p->localPosition().x; },
              [p](float x) {
                  // Reads and writes must use the same space; mixing position() with
                  // SetLocalPosition would make a child of a moved parent jump.
                  Vec3 v = p->localPosition();
                  v.x = x;
                  p->SetLocalPosition(v);
              },
              end, duration)
        .SetTarget(p);
}
Tween Tween::LocalMoveY(Transform& t, float end, float duration) {
    Transform* p = &t;
    return To([p] { return p->localPosition().y; },
              [p](float y) {
                  Vec3 v = p->localPosition();
                  v.y = y;
                  p->SetLocalPosition(v);
              },
              end, duration)
        .SetTarget(p);
}
// All three axes go to the same end, each from its own start: a scale of {1, 2, 1} sent to 2 grows
// in x and z while y stays.
Tween Tween::Scale(Transform& t, float end, float duration) { return Scale(t, Vec3{end, end, end}, duration); }
Tween Tween::Scale(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    return To([p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, end, duration).SetTarget(p);
}
Tween Tween::ScaleX(Transform& t, float end, float duration) {
    Transform* p = &t;
    return To([p] { return p->localScale().x; },
              [p](float x) {
                  // Just x is replaced, so ScaleX and ScaleY can run together with different ends,
                  // as in a squash and stretch.
                  Vec3 v = p->localScale();
                  v.x = x;
                  p->SetLocalScale(v);
              },
              end, duration)
        .SetTarget(p);
}
Tween Tween::ScaleY(Transform& t, float end, float duration) {
    Transform* p = &t;
    return To([p] { return p->localScale().y; },
              [p](float y) {
                  Vec3 v = p->localScale();
                  v.y = y;
                  p->SetLocalScale(v);
              },
              end, duration)
        .SetTarget(p);
}
Tween Tween::Rotate(Transform& t, float endDegrees, float duration) {
    Transform* p = &t;
    // The angle is tweened as a plain number, with no search for the shortest turn: if rotation()
    // reads 350, an end of 10 turns back through 340 degrees.
    return To([p] { return p->rotation(); }, [p](float r) { p->SetRotation(r); }, endDegrees, duration).SetTarget(p);
}
Tween Tween::LocalRotate(Transform& t, float endDegrees, float duration) {
    Transform* p = &t;
    return To([p] { return p->localRotation(); }, [p](float r) { p->SetLocalRotation(r); }, endDegrees, duration)
        .SetTarget(p);
}

Tween Tween::ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool snapping,
                           bool fadeOut) {
    Transform* p = &t;
    // Works on the local position, so the shake adds to any movement of the parent instead of
    // fighting it.
    return Shake([p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, duration, strength,
                 vibrato, randomness, snapping, fadeOut)
        .SetTarget(p);
}
Tween Tween::ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    Transform* p = &t;
    // Snapping is not offered for scale, so it is passed as false.
    return Shake([p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, duration, strength, vibrato,
                 randomness, false, fadeOut)
        .SetTarget(p);
}
Tween Tween::ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    Transform* p = &t;
    // Rotation is a single number, so this skips the Vec3 form of Shake and drives one channel,
    // with its strength in x.
    return MakeShake(
               1, [p](float* o) { o[0] = p->localRotation(); }, [p](const float* in) { p->SetLocalRotation(in[0]); },
               duration, Vec3{strength, 0, 0}, vibrato, randomness, false, fadeOut)
        .SetTarget(p);
}
Tween Tween::PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity, bool snapping) {
    Transform* p = &t;
    return Punch([p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, punch, duration, vibrato,
                 elasticity, snapping)
        .SetTarget(p);
}
Tween Tween::PunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    return Punch([p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, punch, duration, vibrato,
                 elasticity, false)
        .SetTarget(p);
}
Tween Tween::PunchRotation(Transform& t, float punchDegrees, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    // One channel again, as in ShakeRotation: the punch angle goes in x, and y and z are 0.
    return MakePunch(
               1, [p](float* o) { o[0] = p->localRotation(); }, [p](const float* in) { p->SetLocalRotation(in[0]); },
               Vec3{punchDegrees, 0, 0}, duration, vibrato, elasticity, false)
        .SetTarget(p);
}
Tween Tween::Path(Transform& t, std::vector<Vec3> waypoints, float duration, int resolution) {
    // The flag picks world space; LocalPath passes true for the same build in the parent's space.
    return MakePath(t, false, std::move(waypoints), duration, resolution);
}
Tween Tween::LocalPath(Transform& t, std::vector<Vec3> waypoints, float duration, int resolution) {
    return MakePath(t, true, std::move(waypoints), duration, resolution);
}

// ---------------------------------------------------------------- settings

Tween Tween::SetEase(Ease ease) const {
    // The handle is const because the state lives in the slot, so each copy of a handle sees the
    // change. Returning the handle, even a stale one, lets calls be chained without a check.
    if (auto* s = slot()) s->ease = ease;
    return *this;
}
Tween Tween::SetDelay(float seconds) const {
    // A tween's delay is part of the length a sequence records when the tween is added, so set it
    // before that.
    if (auto* s = slot()) s->delay = std::max(0.0f, seconds);
    return *this;
}
Tween Tween::SetLoops(int loops, LoopType type) const {
    if (auto* s = slot()) {
        // Stored as -1 for any negative count, which Duration and Sequence::Add rely on; 0 becomes
        // 1.
        s->loops = loops < 0 ? -1 : std::max(1, loops);
        s->loopType = type;
    }
    return *this;
}
Tween Tween::SetUnscaled(bool unscaled) const {
    if (auto* s = slot()) s->unscaled = unscaled;
    return *this;
}
Tween Tween::SetTarget(Object* target) const {
    if (auto* s = slot()) {
        // The life token is passed on instead of the pointer, because it can still be asked
        // whether the object lives after its destruction. A null target passes a null token.
        TweenManager::Get().BindTarget(s->links.entry, target ? target->lifeToken() : nullptr);
    }
    return *this;
}
Tween Tween::SetRelative(bool relative) const {
    // Just the flag is stored; the end values in the slot stay as they were given.
    if (auto* s = slot()) s->relative = relative;
    return *this;
}
Tween Tween::OnStart(std::function<void()> fn) const {
    // There is one callback of each sort per tween: setting it again replaces the earlier one.
    if (auto* s = slot()) s->onStart = std::move(fn);
    return *this;
}
Tween Tween::OnUpdate(std::function<void()> fn) const {
    if (auto* s = slot()) s->onUpdate = std::move(fn);
    return *this;
}
Tween Tween::OnComplete(std::function<void()> fn) const {
    if (auto* s = slot()) s->onComplete = std::move(fn);
    return *this;
}

// ---------------------------------------------------------------- control and queries

void Tween::Kill(bool complete) const {
    if (auto* s = slot()) TweenManager::Get().KillTween(*s, complete);
}

// Also true while the tween waits out its delay or sits in a sequence that has not started, since
// the slot exists from creation.
bool Tween::IsActive() const { return slot() != nullptr; }

float Tween::Duration(bool includeLoops) const {
    auto* s = slot();
    // A dead handle and a tween of zero length both give 0; IsActive tells them apart.
    if (!s) return 0;
    if (!includeLoops) return s->duration;
    if (s->loops < 0) return -1;
    // The delay counts once, not per loop: delay 0.2, duration 0.5 and 3 loops give 1.7. The
    // single-pass result above leaves the delay out.
    return s->delay + s->duration * static_cast<float>(s->loops);
}

Task<> Tween::AwaitCompletion() const {
    auto* s = slot();
    // The slot is already gone, so there is nothing to wait for; a finished task lets the awaiting
    // code go straight on.
    if (!s) return CompletedTask();
    return detail::AwaitSlot(s->done);
}

// Sequences bound to the target through their own SetTarget are found as well, not just single
// tweens.
int Tween::KillAll(Object* target, bool complete) { return TweenManager::Get().KillAll(target, complete); }

bool Tween::IsTweening(const Object* target) { return TweenManager::Get().IsTweening(target); }

}  // namespace engine
