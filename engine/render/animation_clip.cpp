/*
 * Builds a clip from keyframe tracks and timed events, and holds the code that writes animated
 * values to a target. The position, scale and rotation adders go through the general track adders,
 * then tag the stored track with the transform property it drives; their setters write through
 * WriteTransform, which skips values already in place. Colour and sprite tracks are stored under
 * fixed property names. The fallback setters for those two are shared by all clips through D(),
 * not held per clip.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/time/reset_on_engine_reset.h"

namespace engine {

namespace {
// Clips tint and swap frames on the target's sprite renderer unless a caller installs its own setters.
AnimationClip::Setter<Color> SpriteRendererColor() {
    // A target without a SpriteRenderer is left as it is.
    return [](GameObject& go, const Color& c) {
        if (auto* r = go.GetComponent<SpriteRenderer>()) r->SetColor(c);
    };
}
// The frame is a sprite name, passed to Sprites::Load on each write.
AnimationClip::Setter<std::string> SpriteRendererFrame() {
    return [](GameObject& go, const std::string& frame) {
        if (auto* r = go.GetComponent<SpriteRenderer>()) r->SetSprite(Sprites::Load(frame));
    };
}

// A fresh Defaults pairs the built-in setters with flags set to true; a setter and its flag must
// change together, or the built-in queries give the wrong answer.
struct Defaults {
    AnimationClip::Setter<Color> color = SpriteRendererColor();
    AnimationClip::Setter<std::string> sprite = SpriteRendererFrame();
    bool colorBuiltIn = true, spriteBuiltIn = true;
};
Defaults& D() {
    // Setters installed by one run (a test) must not reach the next.
    static ResetOnEngineReset<Defaults> d;
    return *d;
}
}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(length, 0.0f)), loop_(loop) {}

void AnimationClip::SetLength(float seconds) { length_ = std::max(seconds, 0.0f); }

float AnimationClip::LoopRemainder(float t) const {
    // The remainder t - n * length for the whole number n of loops, worked out in double: every term is a
    // multiple of the length's last bit and well within a double's, so it is exact, as std::fmod is, at a
    // fraction of its cost. Beyond 2^24 loops (or at infinity) fmod itself.
    double loops = static_cast<double>(t) / length_;
    // The negated test also sends NaN to fmod, since NaN fails every less-than; casting it to an
    // integer below would be undefined.
    if (!(loops < 16777216.0)) return std::fmod(t, length_);
    double n = static_cast<double>(static_cast<int64_t>(loops));
    double r = static_cast<double>(t) - n * length_;
    // The cast cuts towards zero, so a negative t can leave a negative remainder: -0.5 with length
    // 2 gives n 0 and r -0.5, moved up to 1.5.
    if (r < 0)
        r += length_;
    else if (r >= length_)
        r -= length_;
    return static_cast<float>(r);
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string functionName, std::string stringParameter) {
    AnimationEvent e;
    e.time = normalizedTime;
    e.functionName = std::move(functionName);
    e.stringParameter = std::move(stringParameter);
    return AddEvent(std::move(e));
}

// Keeps events_ sorted by time. The clamp comes before the search so that the place found matches
// the time stored: 1.3 is kept as 1 and goes last.
AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
    event.time = std::clamp(event.time, 0.0f, 1.0f);
    // upper_bound finds the first later event, so events at equal times stay in the order they
    // were added. With 0.2, 0.5 and 0.8 present, a new 0.5 goes just before 0.8.
    auto it = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(it, std::move(event));
    return *this;
}

// Tracks are appended without looking for an existing one, so two with the same path and property
// are both kept, in the order added. The other typed adders work the same way.
AnimationClip& AnimationClip::AddFloatTrack(std::string path, std::string property, KeyframeCurve<float> curve,
                                            Setter<float> setter) {
    tracks_.emplace_back(Track<float>{std::move(path), std::move(property), std::move(curve), std::move(setter)});
    return *this;
}

AnimationClip& AnimationClip::AddVectorTrack(std::string path, std::string property, KeyframeCurve<Vec3> curve,
                                             Setter<Vec3> setter) {
    tracks_.emplace_back(Track<Vec3>{std::move(path), std::move(property), std::move(curve), std::move(setter)});
    return *this;
}

AnimationClip& AnimationClip::AddColorTrack(std::string path, std::string property, KeyframeCurve<Color> curve,
                                            Setter<Color> setter) {
    tracks_.emplace_back(Track<Color>{std::move(path), std::move(property), std::move(curve), std::move(setter)});
    return *this;
}

AnimationClip& AnimationClip::AddTextTrack(std::string path, std::string property, KeyframeCurve<std::string> curve,
                                           Setter<std::string> setter) {
    tracks_.emplace_back(Track<std::string>{std::move(path), std::move(property), std::move(curve), std::move(setter)});
    return *this;
}

// A clip held at its end writes the same placement every frame: a plain transform that already has it is
// left alone, so it does not count as moved (nor do its children). Compared bit for bit: 0 and -0 differ.
namespace {
// Unlike ==, this treats a NaN as equal to another with the same bits.
bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
}  // namespace

// A rect transform never counts as already having its position, so that write always goes ahead. A
// property that does not take a Vec3 gives false.
bool AnimationClip::TransformHas(const Transform& t, TransformProperty property, const Vec3& value) {
    if (property == TransformProperty::LocalPosition) return !t.isRectTransform() && SameBits(t.localPosition(), value);
    return property == TransformProperty::LocalScale && SameBits(t.localScale(), value);
}

bool AnimationClip::TransformHas(const Transform& t, TransformProperty property, float value) {
    return property == TransformProperty::LocalRotation && SameBits(t.localRotation(), value);
}

// A property that is neither position nor scale passes the check above and matches no branch, so
// nothing is written.
void AnimationClip::WriteTransform(Transform& t, TransformProperty property, const Vec3& value) {
    if (TransformHas(t, property, value)) return;
    if (property == TransformProperty::LocalPosition)
        t.SetLocalPosition(value);
    else if (property == TransformProperty::LocalScale)
        t.SetLocalScale(value);
}

void AnimationClip::WriteTransform(Transform& t, TransformProperty property, float value) {
    if (property == TransformProperty::LocalRotation && !TransformHas(t, property, value)) t.SetLocalRotation(value);
}

AnimationClip& AnimationClip::AddLocalPosition(std::string path, KeyframeCurve<Vec3> curve) {
    AddVectorTrack(std::move(path), "localPosition", std::move(curve), [](GameObject& go, const Vec3& v) {
        WriteTransform(go.transform(), TransformProperty::LocalPosition, v);
    });
    // Must directly follow the add: back() is then the new track and holds a Track<Vec3>. With
    // another type there, std::get would throw.
    std::get<Track<Vec3>>(tracks_.back()).transformProperty = TransformProperty::LocalPosition;
    return *this;
}

AnimationClip& AnimationClip::AddLocalScale(std::string path, KeyframeCurve<Vec3> curve) {
    AddVectorTrack(std::move(path), "localScale", std::move(curve), [](GameObject& go, const Vec3& v) {
        WriteTransform(go.transform(), TransformProperty::LocalScale, v);
    });
    std::get<Track<Vec3>>(tracks_.back()).transformProperty = TransformProperty::LocalScale;
    return *this;
}

// Rotation is a single float, so it uses a float track and the float overloads of TransformHas and
// WriteTransform.
AnimationClip& AnimationClip::AddLocalRotation(std::string path, KeyframeCurve<float> curve) {
    AddFloatTrack(std::move(path), "localRotation", std::move(curve), [](GameObject& go, const float& deg) {
        WriteTransform(go.transform(), TransformProperty::LocalRotation, deg);
    });
    std::get<Track<float>>(tracks_.back()).transformProperty = TransformProperty::LocalRotation;
    return *this;
}

// The setter is stored as given; the shared default is not copied into the track here.
AnimationClip& AnimationClip::AddColor(std::string path, KeyframeCurve<Color> curve, Setter<Color> setter) {
    return AddColorTrack(std::move(path), std::string(kColorProperty), std::move(curve), std::move(setter));
}

AnimationClip& AnimationClip::AddSpriteFrames(std::string path, KeyframeCurve<std::string> frames,
                                              Setter<std::string> setter) {
    return AddTextTrack(std::move(path), std::string(kSpriteProperty), std::move(frames), std::move(setter));
}

// Clears the flag whatever setter is passed, even one that does the same as the built-in, and no
// method here sets it back.
void AnimationClip::SetDefaultColorSetter(Setter<Color> setter) {
    D().color = std::move(setter);
    D().colorBuiltIn = false;
}
void AnimationClip::SetDefaultSpriteSetter(Setter<std::string> setter) {
    D().sprite = std::move(setter);
    D().spriteBuiltIn = false;
}
bool AnimationClip::defaultColorSetterIsBuiltIn() { return D().colorBuiltIn; }
bool AnimationClip::defaultSpriteSetterIsBuiltIn() { return D().spriteBuiltIn; }
// Refers to the shared slot itself, so a later SetDefaultColorSetter changes what the caller sees
// through it; copy the setter to keep the present one.
const AnimationClip::Setter<Color>& AnimationClip::defaultColorSetter() { return D().color; }
const AnimationClip::Setter<std::string>& AnimationClip::defaultSpriteSetter() { return D().sprite; }

}  // namespace engine
