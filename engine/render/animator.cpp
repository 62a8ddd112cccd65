/*
 * Plays a controller's states on a game object. A frame-loop hook calls AdvanceAll, which runs
 * Advance on the registered animators: it tries one transition, moves the state's time (and a
 * fade's), writes the clip's tracks to their targets and then fires the events the step crossed.
 * Parameter setters only store values; they take effect when the next Advance tests the
 * conditions. EnterState is the one place that switches to a state, whether asked for by
 * SetController, Play, CrossFade or a transition. Setters and event handlers are foreign code that
 * may re-enter the animator, so caches carry version counters and life tokens that are checked
 * again before use.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <variant>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace engine {

namespace {
/// A long stall must not fire thousands of loops of events: only the last ones count.
constexpr int64_t kMaxLoopsPerAdvance = 64;


// Gives the address of the shared default setter for a colour or text track, or nullptr when the
// property has none. ApplyTracks keeps that address per target, so the setter object has to stay
// at the same place when the default is replaced.
template <class T>
const AnimationClip::Setter<T>* DefaultSetter(const std::string& property) {
    // The two defaults have different types, so each instantiation may compile only the branch of
    // its own T.
    if constexpr (std::is_same_v<T, Color>) {
        if (property == AnimationClip::kColorProperty) return &AnimationClip::defaultColorSetter();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (property == AnimationClip::kSpriteProperty) return &AnimationClip::defaultSpriteSetter();
    }
    return nullptr;
}
}  // namespace

// ------------------------------------------------------------------ event receivers

void AnimationEventReceiver::RegisterAnimationEvent(std::string name, std::function<void()> handler) {
    // Even an empty handler is wrapped, so its name counts as handled and Dispatch does not warn
    // about it.
    RegisterAnimationEvent(std::move(name), [h = std::move(handler)](const AnimationEvent&) {
        if (h) h();
    });
}

void AnimationEventReceiver::RegisterAnimationEvent(std::string name,
                                                    std::function<void(const AnimationEvent&)> handler) {
    // One handler per name: registering a name again replaces the old handler in place.
    for (auto& [n, h] : handlers_)
        if (n == name) {
            h = std::move(handler);
            return;
        }
    handlers_.emplace_back(std::move(name), std::move(handler));
}

void AnimationEventReceiver::UnregisterAnimationEvent(std::string_view name) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [&](auto& p) { return p.first == name; }),
                    handlers_.end());
}

bool AnimationEventReceiver::HandleAnimationEvent(const AnimationEvent& e) {
    for (auto& [n, h] : handlers_)
        if (n == e.functionName) {
            auto handler = h;  // the handler may re-register itself while it runs
            if (handler) handler(e);
            // Leave at once: the handler may have added or removed entries, so the loop's
            // iterators can no longer be used.
            return true;
        }
    return false;
}

// ------------------------------------------------------------------ life cycle and registry

Animator::Animator() { wantsFrameCalls_ = false; }

// Runs after a normal disable too, so it may ask the registry to remove an animator that has
// already left it. Without it, an animator destroyed while enabled would leave a dangling pointer
// there.
Animator::~Animator() { Unregister(); }

void Animator::OnEnable() { Register(); }
void Animator::OnDisable() { Unregister(); }

// Creates the registry and its two frame-loop hooks on first use, so the hooks are added once. The
// registry is never deleted, which lets an animator destroyed during program exit still
// unregister.
SlotRegistry<Animator, &Animator::slot_>& Animator::All() {
    static auto* r = [] {
        auto* reg = new SlotRegistry<Animator, &Animator::slot_>();
        FrameLoop::AddHook(FramePhase::Animation, [] { Animator::AdvanceAll(Time::deltaTime()); });
        FrameLoop::AddResetHook([reg] { reg->Clear(); });
        return reg;
    }();
    return *r;
}

void Animator::Register() { All().Add(this); }

void Animator::Unregister() { All().Remove(this); }

void Animator::AdvanceAll(float dt) {
    // Animators enabled by a handler during this pass start with the next one.
    All().ForEach([dt](Animator& a) {
        // Caught per animator, so one that throws does not stop the others from advancing in this
        // frame.
        try {
            a.Advance(dt);
        } catch (const std::exception& ex) {
            Log::Error("animator advance threw: {}", ex.what());
        } catch (...) {
            Log::Error("animator advance threw an unknown exception");
        }
    });
}

// ------------------------------------------------------------------ set-up and parameters

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    // The remembered answer is keyed by state, parameter version and revision, and a new
    // controller could match all three by chance.
    noTransition_.known = false;
    params_.clear();
    // With no current state EnterState cannot start a fade, so the first state of the new
    // controller begins at full weight. With no controller or no states, this stays -1 and Advance
    // does nothing.
    state_ = -1;
    fromState_ = -1;
    targets_.clear();
    fromTargets_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) params_.push_back(p.defaultValue);
    // The clamp keeps a bad default index usable: with three states, 5 becomes 2 and -1 becomes 0.
    if (!controller_->states().empty())
        EnterState(std::clamp(controller_->defaultState(), 0, static_cast<int>(controller_->states().size()) - 1), 0,
                   0);
}

// Turns a name into an index valid for params_, or -1. Callers treat -1 as "ignore the write" or
// "return zero or false".
int Animator::Param(std::string_view name) const {
    int idx = controller_ ? controller_->FindParameter(name) : -1;
    if (idx < 0 || idx >= static_cast<int>(params_.size())) {
        // Getters are const yet must remember what was reported, so that a wrong name used every
        // frame warns once.
        auto& reported = const_cast<std::vector<std::string>&>(reported_);
        if (std::find(reported.begin(), reported.end(), name) == reported.end()) {
            reported.emplace_back(name);
            Log::Warning("animator of '{}' has no parameter '{}'", gameObject().name(), name);
        }
        return -1;
    }
    return idx;
}

void Animator::Write(int index, float value) {
    // The version moves only on a real change, so setting the same value every frame does not make
    // TakeTransition search again.
    if (params_[index] == value) return;
    params_[index] = value;
    ++paramsVersion_;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Param(name); i >= 0) Write(i, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(std::string_view name) const {
    int i = Param(name);
    return i >= 0 && params_[i] != 0;
}
void Animator::SetTrigger(std::string_view name) {
    // A trigger is stored as 1 and stays set until a transition that has it as a condition is
    // taken, or ResetTrigger clears it.
    if (int i = Param(name); i >= 0) Write(i, 1);
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Param(name); i >= 0) Write(i, 0);
}
void Animator::SetInteger(std::string_view name, int value) {
    // Parameters of all types share one float array, so integers are exact only up to 16777216 in
    // magnitude.
    if (int i = Param(name); i >= 0) Write(i, static_cast<float>(value));
}
int Animator::GetInteger(std::string_view name) const {
    int i = Param(name);
    return i >= 0 ? static_cast<int>(params_[i]) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Param(name); i >= 0) Write(i, value);
}
float Animator::GetFloat(std::string_view name) const {
    int i = Param(name);
    return i >= 0 ? params_[i] : 0;
}
bool Animator::HasParameter(std::string_view name) const {
    // Asks the controller directly rather than through Param, so probing for a name logs nothing.
    return controller_ && controller_->FindParameter(name) >= 0;
}

// ------------------------------------------------------------------ playback

float Animator::ClipLength(int state) const {
    // Needs a controller and a valid state index. A state without a clip has length 0.
    const auto& clip = controller_->states()[state].clip;
    return clip ? clip->length() : 0;
}

// Time in clip lengths, not wrapped: 0.9 s into a 0.6 s clip gives 1.5, which is one full loop and
// a half. A state of no length counts as finished as soon as any time has passed, so exit times up
// to 1 can still be reached.
float Animator::Normalized(int state, float time) const {
    float len = ClipLength(state);
    if (len > 0) return time / len;
    return time > 0 ? 1.0f : 0.0f;
}

void Animator::EnterState(int index, float fadeSeconds, float normalizedTime) {
    // A fade needs a state to come from. One started during another fade replaces it: the older
    // source is dropped and the state that was fading in becomes the new source.
    if (fadeSeconds > 0 && state_ >= 0) {
        fromState_ = state_;
        fromTime_ = time_;
        fromTargets_ = std::move(targets_);
        fadeElapsed_ = 0;
        fadeDuration_ = fadeSeconds;
    } else {
        fromState_ = -1;
        fromTargets_.clear();
    }
    state_ = index;
    // Infinity and NaN mean "no start time given" and start at 0; negative times do too.
    float start = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) : 0.0f;
    time_ = start * ClipLength(index);
    // The entries match the old clip's tracks by index, so they must not be carried over to the
    // new one.
    targets_.clear();
    // Makes the first advance that moves include an event lying exactly at the start time, which
    // later windows leave out.
    justEntered_ = true;
    // Changes even when the same state is entered again, which is how FireEvents notices that a
    // handler restarted it.
    ++stateSerial_;
}

void Animator::Play(std::string_view state, int /*layer*/, float normalizedTime) {
    CrossFadeInFixedTime(state, 0, -1, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float normalizedTransitionDuration, int layer, float normalizedTime) {
    // The duration is a fraction of the current state's clip: 0.25 of a 0.6 s clip fades for 0.15
    // s. With no current state there is nothing to fade from.
    float seconds = state_ >= 0 ? normalizedTransitionDuration * ClipLength(state_) : 0;
    CrossFadeInFixedTime(state, seconds, layer, normalizedTime);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int /*layer*/, float normalizedTime) {
    int idx = controller_ ? controller_->FindState(state) : -1;
    if (idx < 0) {
        Log::Warning("animator of '{}' has no state '{}'", gameObject().name(), state);
        return;
    }
    // A finite time restarts the current state at that time; without one the call changes nothing,
    // so it may be repeated every frame.
    if (idx == state_ && !std::isfinite(normalizedTime)) return;  // already playing: keep going
    EnterState(idx, seconds, normalizedTime);
}

// During a fade this describes the state being entered, since state_ switches when the fade
// starts. normalizedTime keeps counting over loops: 2.5 is the middle of the third.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    AnimatorStateInfo info;
    if (!controller_ || state_ < 0) return info;
    const auto& st = controller_->states()[state_];
    info.name = st.name;
    info.normalizedTime = Normalized(state_, time_);
    info.length = ClipLength(state_);
    info.speed = st.speed;
    info.loop = st.clip && st.clip->loop();
    return info;
}

bool Animator::IsInTransition(int /*layer*/) const { return fromState_ >= 0; }

bool Animator::HasState(int /*layer*/, std::string_view name) const {
    return controller_ && controller_->FindState(name) >= 0;
}

bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    int i = c.parameterIndex;
    // An unresolved or stale index makes the condition false, so its transition cannot be taken.
    if (i < 0 || i >= static_cast<int>(params_.size())) return false;
    float v = params_[i];
    bool isInt = controller_->parameters()[i].type == AnimatorParameterType::Int;
    // Thresholds are floats, but an integer parameter compares with the whole part: "greater than
    // 2.7" holds for 3, as 2.7 becomes 2.
    float th = isInt ? std::trunc(c.threshold) : c.threshold;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v != 0;
        case AnimatorConditionMode::IfNot:
            return v == 0;
        case AnimatorConditionMode::Greater:
            return v > th;
        case AnimatorConditionMode::Less:
            return v < th;
        case AnimatorConditionMode::Equals:
            return v == th;
        case AnimatorConditionMode::NotEqual:
            return v != th;
    }
    return false;
}

// Takes the first transition whose exit time and conditions are met, enters its target and returns
// true. When none fits and none depends on time, the negative answer is remembered, and later
// calls return early until the state, a parameter or the controller's revision changes.
bool Animator::TakeTransition() {
    const NoTransition& last = noTransition_;
    if (last.known && last.state == state_ && last.params == paramsVersion_ && last.revision == controller_->revision())
        return false;
    bool timed = false;  // a transition waits for the state's time: the answer may change as time goes on
    // Any-state transitions come first, so they win over the current state's own when both are
    // ready.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition* each :
             pass == 0 ? controller_->anyStateTransitions() : controller_->transitionsFrom(state_)) {
            const AnimatorTransition& t = *each;
            if (t.to < 0) continue;
            // Without this, an any-state transition whose condition stays true would re-enter its
            // own target on every advance.
            if (t.from == AnimatorTransition::kAnyState && t.to == state_ && !t.canTransitionToSelf) continue;
            if (!t.hasExitTime && t.conditions.empty()) continue;  // nothing would ever hold it back
            if (t.hasExitTime) {
                timed = true;
                float n = Normalized(state_, time_);
                const auto& clip = controller_->states()[state_].clip;
                bool loop = clip && clip->loop() && clip->length() > 0;
                // On a looping clip an exit time below 1 is tested within each loop: for 0.75, a
                // time of 2.8 passes as 0.8, while 3.1 waits as 0.1. From 1 up the total counts,
                // so 2 means after two loops.
                float reached = loop && t.exitTime < 1 ? n - std::floor(n) : n;
                if (reached < t.exitTime) continue;
            }
            bool ok = true;
            for (const auto& c : t.conditions) {
                // A condition added since the names were last resolved: resolve them now, once.
                if (c.parameterIndex == -1) controller_->Resolve();
                if (!ConditionHolds(c)) {
                    ok = false;
                    break;
                }
            }
            if (!ok) continue;
            // Triggers are cleared only once every condition holds, so a transition that fails
            // halfway uses up none. The indices are in range here, because ConditionHolds was true
            // for each.
            for (const auto& c : t.conditions) {
                int i = c.parameterIndex;
                if (controller_->parameters()[i].type == AnimatorParameterType::Trigger) params_[i] = 0;
            }
            // Measured against the state being left, so it must be worked out before EnterState
            // changes state_.
            float fade = t.fixedDuration ? t.duration : t.duration * ClipLength(state_);
            noTransition_.known = false;
            ++paramsVersion_;  // triggers consumed
            EnterState(t.to, fade, 0);
            return true;
        }
    }
    // Not kept when an exit time was involved, since such a transition can become ready with
    // nothing but time passing.
    noTransition_ = {!timed, state_, paramsVersion_, controller_->revision()};
    return false;
}

void Animator::Advance(float dt) {
    if (!controller_ || state_ < 0) return;
    // Tested before time moves, so exit times see the time reached by the previous advance, and at
    // most one transition is taken per advance. The state entered here already moves by this dt.
    TakeTransition();
    const auto& states = controller_->states();
    float step = dt * speed_ * states[state_].speed;
    // Written as a negation so that NaN becomes 0 too; a negative speed holds the clip still
    // instead of playing it backwards.
    if (!(step > 0)) step = 0;
    float fromNorm = Normalized(state_, time_);
    time_ += step;
    float toNorm = Normalized(state_, time_);
    if (fromState_ >= 0) {
        float fromStep = dt * speed_ * states[fromState_].speed;
        fromTime_ += fromStep > 0 ? fromStep : 0;
        // The fade follows the animator's speed but not the states' speeds, so a slow state does
        // not stretch its own fade.
        fadeElapsed_ += dt * speed_;
        if (fadeElapsed_ >= fadeDuration_) {
            // Ended before the tracks are applied, so this advance already writes the new clip
            // unblended.
            fromState_ = -1;
            fromTargets_.clear();
        }
    }
    // Applied even when time stands still, and before the events, so handlers see the pose of the
    // new time.
    ApplyTracks();
    if (step <= 0) return;  // nothing moved: no event is crossed (a new state's 0 waits for a real advance)
    bool first = justEntered_;
    // Cleared before firing: a handler may enter another state, and that state's own flag must
    // survive.
    justEntered_ = false;
    FireEvents(fromNorm, toNorm, first);
}

// ------------------------------------------------------------------ tracks

GameObject* Animator::ResolveTarget(TrackTarget& target, const std::string& path) {
    if (GameObject* go = LiveTarget(target)) return go;
    // An empty path means the animator's own object. A child that is not found is looked for again
    // at the next apply, so one added later is picked up.
    Transform* t = path.empty() ? &transform() : transform().Find(path);
    if (!t) {
        target.go = nullptr;
        target.life.reset();
        target.underAnimator = false;
        return nullptr;
    }
    target.go = &t->gameObject();
    target.life = target.go->lifeToken();
    target.departures = transform().departures();
    target.underAnimator = true;
    // Forces a text track to set its current frame on the new object, even if the key is the same
    // as before.
    target.lastKey = SIZE_MAX;
    target.rendererKnown = false;
    return target.go;
}

// Returns the cached object if it is still alive, else nullptr. While nothing has left the
// animator's subtree, a target known to be inside it is returned without checking its life token.
GameObject* Animator::LiveTarget(TrackTarget& target) {
    if (target.underAnimator && target.departures == transform().departures()) return target.go;
    if (!target.go || !target.life || !target.life->object) return nullptr;
    // Alive, though something left the subtree: it may have been this target.
    target.underAnimator = target.go->transform().IsChildOf(&transform());
    // A target that moved elsewhere is still animated while it lives, but with underAnimator false
    // its life token is checked on each call here.
    target.departures = transform().departures();
    return target.go;
}

SpriteRenderer* Animator::TargetRenderer(TrackTarget& target) {
    uint32_t version = target.go->componentsVersion();
    // A missing renderer is remembered as well, until the object's component version changes.
    if (!target.rendererKnown || target.rendererVersion != version) {
        target.renderer = target.go->GetComponent<SpriteRenderer>();
        target.rendererVersion = version;
        target.rendererKnown = true;
    }
    return target.renderer;
}

namespace {
float LocalTime(const AnimationClip* clip, float time) { return clip ? clip->LocalTime(time) : 0; }

/// The track of `clip` animating the same property of the same object, or nullptr.
template <class T>
const AnimationClip::Track<T>* Matching(const AnimationClip* clip, const AnimationClip::Track<T>& track) {
    // Path, property and value type must all agree; the first such track is used.
    if (!clip) return nullptr;
    for (const auto& any : clip->tracks())
        if (auto* t = std::get_if<AnimationClip::Track<T>>(&any))
            if (t->path == track.path && t->property == track.property) return t;
    return nullptr;
}
}  // namespace

// Writes each track of the current clip to its target at the current time. During a fade, a
// number, vector or colour track is blended with its counterpart in the old clip; one without a
// counterpart applies at full strength, and tracks found only in the old clip are not written.
void Animator::ApplyTracks() {
    const auto& states = controller_->states();
    const AnimationClip* clip = states[state_].clip.get();
    if (!clip || clip->tracks().empty()) return;
    const auto& tracks = clip->tracks();
    // targets_[i] caches the target of tracks[i]. If the number of tracks changed, the whole cache
    // is rebuilt.
    if (targets_.size() != tracks.size()) targets_.assign(tracks.size(), {});
    float t = LocalTime(clip, time_);
    const AnimationClip* from = fromState_ >= 0 ? states[fromState_].clip.get() : nullptr;
    float fromT = LocalTime(from, fromTime_);
    // The share of the new clip: 0.05 s into a 0.2 s fade gives 0.25, so three quarters still come
    // from the old one. Without an old clip it is 1.
    float weight = from && fadeDuration_ > 0 ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
    uint32_t departures = transform().departures();
    for (size_t i = 0; i < tracks.size(); ++i) {
        std::visit(
            [&](const auto& track) {
                using T = std::decay_t<decltype(track.curve.Evaluate(0))>;
                TrackTarget& target = targets_[i];
                GameObject* go = KnownTarget(target, departures);
                if (!go) go = ResolveTarget(target, track.path);
                if (!go || track.curve.empty()) return;
                const AnimationClip::Setter<T>* setter = &track.setter;
                // The built-in colour and frame setters act on the target's sprite renderer: keep it rather
                // than look it up (a cast per component) at every apply. They change only what is drawn, so
                // while nothing draws they are skipped.
                bool builtIn = false;
                if (!*setter) {
                    // Looked up once per target; a property without a default is remembered as
                    // nullptr and the track is skipped below.
                    if (!target.defaultKnown) {
                        target.defaultSetter = DefaultSetter<T>(track.property);
                        target.defaultKnown = true;
                    }
                    setter = static_cast<const AnimationClip::Setter<T>*>(target.defaultSetter);
                    if constexpr (std::is_same_v<T, Color>)
                        builtIn = setter && AnimationClip::defaultColorSetterIsBuiltIn();
                    else if constexpr (std::is_same_v<T, std::string>)
                        builtIn = setter && AnimationClip::defaultSpriteSetterIsBuiltIn();
                    if (builtIn && Graphics::nothingDraws()) {
                        target.lastKey = SIZE_MAX;  // the frame is set again once something draws
                        return;
                    }
                }
                if (!setter || !*setter) return;
                if constexpr (std::is_same_v<T, std::string>) {
                    // Before the first key its value is used: with a first key at 0.2 s, a time of
                    // 0.1 s gives key 0. Texts cannot be blended, so the new clip's frames show
                    // from the start of a fade.
                    size_t key = t < track.curve.keys().front().time ? 0 : track.curve.KeyIndex(t);
                    if (key == target.lastKey) return;
                    target.lastKey = key;
                    if (builtIn) {
                        if (SpriteRenderer* r = TargetRenderer(target))
                            r->SetSprite(Sprites::Load(track.curve.keys()[key].value));
                    } else {
                        (*setter)(*go, track.curve.keys()[key].value);
                    }
                } else {
                    T value = track.curve.Evaluate(t);
                    if (weight < 1)
                        if (auto* old = Matching(from, track))
                            value = detail::Interpolate(old->curve.Evaluate(fromT), value, weight);
                    if constexpr (std::is_same_v<T, Color>) {
                        if (builtIn) {
                            if (SpriteRenderer* r = TargetRenderer(target)) r->SetColor(value);
                            return;
                        }
                    } else {
                        // The built-in placement setters, without the call through the setter.
                        if (track.transformProperty != AnimationClip::TransformProperty::None) {
                            AnimationClip::WriteTransform(go->transform(), track.transformProperty, value);
                            return;
                        }
                    }
                    (*setter)(*go, value);
                }
            },
            tracks[i]);
    }
}

// ------------------------------------------------------------------ events

namespace {
/// Calls `window(a, inclusive, b)` for each stretch of normalized clip time an advance from `fromNorm` to
/// `toNorm` crosses (one per loop crossed on a looping clip, at most kMaxLoopsPerAdvance + 1) until it returns
/// false; false when it did.
template <class Window>
bool ForEachEventWindow(const AnimationClip& clip, float fromNorm, float toNorm, bool includeStart, Window&& window) {
    // Without loops there is a single stretch. toNorm may lie beyond 1, which still covers the
    // events at 1.
    if (!clip.loop() || clip.length() <= 0) return window(fromNorm, includeStart, toNorm);
    auto k0 = static_cast<int64_t>(std::floor(fromNorm));
    auto k1 = static_cast<int64_t>(std::floor(toNorm));
    bool skipped = k1 - k0 > kMaxLoopsPerAdvance;
    // After a long stall only the last loops count: going from 0.5 to 100.2 starts at loop 36
    // instead of 0.
    if (skipped) k0 = k1 - kMaxLoopsPerAdvance;
    for (int64_t k = k0; k <= k1; ++k) {
        bool firstLoop = k == k0 && !skipped;
        // Going from 0.9 to 2.2 gives 0.9 to 1, then 0 to 1, then 0 to 0.2. After skipping, the
        // first stretch also starts at 0, as fromNorm belongs to a loop that was left out.
        float a = firstLoop ? fromNorm - static_cast<float>(k) : 0;
        float b = k == k1 ? toNorm - static_cast<float>(k) : 1;
        // Later loops include their start, because an event at 0 is a new occurrence in each of
        // them.
        if (!window(a, firstLoop ? includeStart : true, b)) return false;
    }
    return true;
}

/// Calls `fire(event)` for each event of `events` (sorted by time) in the window until it returns false.
template <class Fire>
bool ForEachEventIn(const std::vector<AnimationEvent>& events, float a, bool inclusive, float b, Fire&& fire) {
    for (const auto& e : events) {
        // The events are sorted by time, so none after this one can be in the window.
        if (e.time > b) break;
        // The end is included and the start normally is not, so an event at 0.5 fires in the
        // advance that ends at 0.5 and not again in the next one, which starts there.
        if (inclusive ? e.time < a : e.time <= a) continue;
        if (!fire(e)) return false;
    }
    return true;
}
}  // namespace

// Walks the crossed stretches twice: first only to see whether they hold an event, then to
// dispatch them.
void Animator::FireEvents(float fromNorm, float toNorm, bool includeStart) {
    const auto& clip = controller_->states()[state_].clip;
    if (!clip || clip->events().empty()) return;
    // Events sit at 0..1: a clip that does not loop has fired them all once an advance starts past its end.
    if (!includeStart && fromNorm >= 1 && !(clip->loop() && clip->length() > 0)) return;
    // Most advances cross no event: find that out before holding the animator and the clip.
    const auto& events = clip->events();
    // The callback refuses the first event it meets, so a false result means that at least one
    // event is crossed.
    bool crosses = !ForEachEventWindow(*clip, fromNorm, toNorm, includeStart, [&](float a, bool inclusive, float b) {
        return ForEachEventIn(events, a, inclusive, b, [](const AnimationEvent&) { return false; });
    });
    if (!crosses) return;
    auto life = lifeToken();  // a handler may destroy this animator
    uint32_t serial = stateSerial_;
    std::shared_ptr<AnimationClip> keep = clip;  // and its controller with the clip
    // A looping clip fires its events again in each loop crossed.
    ForEachEventWindow(*keep, fromNorm, toNorm, includeStart, [&](float a, bool inclusive, float b) {
        return ForEachEventIn(keep->events(), a, inclusive, b, [&](const AnimationEvent& e) {
            Dispatch(e);
            // Stops when a handler destroyed the animator or entered a state; the old state's
            // remaining events are dropped. The life check must come first, since stateSerial_ is
            // a member of the animator.
            return life->object && stateSerial_ == serial;
        });
    });
}

void Animator::Dispatch(const AnimationEvent& e) {
    auto life = lifeToken();
    GameObject& go = gameObject();
    // The receiver list is rebuilt only when the object's component version changed, which saves a
    // dynamic_cast per component on each event.
    if (!receiversKnown_ || receiversVersion_ != go.componentsVersion()) {
        receivers_.clear();
        for (Component* c : go.GetAllComponents())
            if (auto* r = dynamic_cast<AnimationEventReceiver*>(c)) receivers_.push_back({c->lifeToken(), c, r});
        receiversVersion_ = go.componentsVersion();
        receiversKnown_ = true;
    }
    bool handled = false;
    for (size_t i = 0; i < receivers_.size(); ++i) {
        Receiver r = receivers_[i];  // a handler adding a component rebuilds the list
        // An earlier receiver's handler may have destroyed this one during the same event.
        if (!r.life->object) continue;
        TaskOwnerScope scope(r.component);
        try {
            // Every live receiver gets the event, even after another has handled it.
            handled |= r.receiver->HandleAnimationEvent(e);
        } catch (const std::exception& ex) {
            Log::Error("clip event '{}' on '{}' threw: {}", e.functionName, life->object ? go.name() : "?", ex.what());
        } catch (...) {
            Log::Error("clip event '{}' threw an unknown exception", e.functionName);
        }
        // Must precede the next loop test, which reads receivers_ from the animator.
        if (!life->object) return;  // the animator is gone: touch nothing more
    }
    // An event without a handler is reported once per name, not on every loop of the clip.
    if (!handled && std::find(reported_.begin(), reported_.end(), e.functionName) == reported_.end()) {
        reported_.push_back(e.functionName);
        Log::Warning("clip event '{}' on '{}' has no handler", e.functionName, go.name());
    }
}

}  // namespace engine
