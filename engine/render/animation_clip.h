// An animation clip: a length, looping or not, events at normalized times, and property tracks that animate
// the animator's object or its children (found by a child path) through setters.
//   auto attack = std::make_shared<engine::AnimationClip>("attack", 0.6f);
//   attack->AddEvent(0.5f, "OnAnimationAttack");               // the moment the blow lands
//   attack->AddEvent(1.0f, "OnAnimationAttackEnd");
//   attack->AddSpriteFrames("Body", {{0, "knight_atk_0"}, {0.3f, "knight_atk_1"}});
//   attack->AddLocalPosition("Body/Weapon", {{0, {0, 0, 0}}, {0.3f, {0.2f, 0, 0}}, {0.6f, {0, 0, 0}}});
//   attack->AddColor("Body", {{0, engine::Color::white()}, {0.6f, engine::Color::red()}});
// Sprite frames and colours go through setters; a track without one uses the default set with
// SetDefaultSpriteSetter / SetDefaultColorSetter at the time it plays; out of the box those act on the
// target's SpriteRenderer. Key times of tracks are in seconds of the clip.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/keyframe_curve.h"

namespace engine {

class GameObject;
class Transform;

/// A clip event: calls the handler registered under `functionName` on the animator's object.
struct AnimationEvent {
    float time = 0;  ///< normalized: 0 is the clip's start, 1 its end
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

class AnimationClip {
public:
    template <class T>
    using Setter = std::function<void(GameObject& target, const T& value)>;

    /// The transform property a track made by AddLocalPosition/Scale/Rotation writes (its setter leaves a
    /// property that already has the value alone, so an animator may compare instead of calling it).
    enum class TransformProperty : uint8_t { None, LocalPosition, LocalScale, LocalRotation };

    /// One animated property: a curve applied through a setter to the object at `path` ("" = the animator's
    /// own object). `property` names it, so a cross-fade can blend the same property of two clips.
    template <class T>
    struct Track {
        std::string path;
        std::string property;
        KeyframeCurve<T> curve;
        Setter<T> setter;
        TransformProperty transformProperty = TransformProperty::None;
    };
    using AnyTrack = std::variant<Track<float>, Track<Vec3>, Track<Color>, Track<std::string>>;

    AnimationClip(std::string name, float length, bool loop = false);

    const std::string& name() const { return name_; }
    /// Length in seconds (at speed 1).
    float length() const { return length_; }
    void SetLength(float seconds);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    /// The time in the clip's keys `time` seconds into playing it: wrapped into one loop of a looping clip
    /// (exactly what std::fmod gives), held at the end of one that does not loop; 0 for a clip of no length.
    float LocalTime(float time) const {
        if (length_ <= 0) return 0;
        if (!loop_) return std::min(time, length_);
        float t = std::max(time, 0.0f);  // within the first loop the remainder is the time itself
        return t < length_ ? t : LoopRemainder(t);
    }

    // ---- events ----
    /// Adds an event at a normalized time (clamped to 0..1); events stay sorted by time.
    AnimationClip& AddEvent(float normalizedTime, std::string functionName, std::string stringParameter = {});
    AnimationClip& AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& events() const { return events_; }

    // ---- generic tracks ----
    AnimationClip& AddFloatTrack(std::string path, std::string property, KeyframeCurve<float> curve,
                                 Setter<float> setter);
    AnimationClip& AddVectorTrack(std::string path, std::string property, KeyframeCurve<Vec3> curve,
                                  Setter<Vec3> setter);
    AnimationClip& AddColorTrack(std::string path, std::string property, KeyframeCurve<Color> curve,
                                 Setter<Color> setter);
    /// A track of texts, held from key to key and applied only when the key changes.
    AnimationClip& AddTextTrack(std::string path, std::string property, KeyframeCurve<std::string> curve,
                                Setter<std::string> setter);

    // ---- the usual properties ----
    AnimationClip& AddLocalPosition(std::string path, KeyframeCurve<Vec3> curve);
    AnimationClip& AddLocalScale(std::string path, KeyframeCurve<Vec3> curve);
    /// Degrees about z.
    AnimationClip& AddLocalRotation(std::string path, KeyframeCurve<float> curve);
    /// Tints the target; the setter defaults to the one given to SetDefaultColorSetter.
    AnimationClip& AddColor(std::string path, KeyframeCurve<Color> curve, Setter<Color> setter = {});
    /// Swaps the target's sprite frame by name; the setter defaults to SetDefaultSpriteSetter's.
    AnimationClip& AddSpriteFrames(std::string path, KeyframeCurve<std::string> frames,
                                   Setter<std::string> setter = {});

    const std::vector<AnyTrack>& tracks() const { return tracks_; }
    /// True when `t` already holds `value` in `property`, bit for bit: the track's setter then leaves it alone.
    static bool TransformHas(const Transform& t, TransformProperty property, const Vec3& value);
    static bool TransformHas(const Transform& t, TransformProperty property, float value);
    /// What such a track's setter does: writes `value` unless `t` already holds it.
    static void WriteTransform(Transform& t, TransformProperty property, const Vec3& value);
    static void WriteTransform(Transform& t, TransformProperty property, float value);

    /// The setters used by colour and sprite-frame tracks that have none of their own; ResetEngine() puts
    /// back the sprite-renderer ones.
    static void SetDefaultColorSetter(Setter<Color> setter);
    static void SetDefaultSpriteSetter(Setter<std::string> setter);
    static const Setter<Color>& defaultColorSetter();
    static const Setter<std::string>& defaultSpriteSetter();
    /// True while the default setter is still the sprite-renderer one (an animator may then keep the target's
    /// renderer instead of looking it up at every apply).
    static bool defaultColorSetterIsBuiltIn();
    static bool defaultSpriteSetterIsBuiltIn();

    static constexpr std::string_view kColorProperty = "color";
    static constexpr std::string_view kSpriteProperty = "sprite";

private:
    // t mod the length, for t at least the length.
    float LoopRemainder(float t) const;

    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationEvent> events_;
    std::vector<AnyTrack> tracks_;
};

}  // namespace engine
