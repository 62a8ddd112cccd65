// A curve of keyframes: values at times, linear in between (numbers, vectors, colours) or held until the next
// key (texts such as sprite frame names). Clips animate properties with them; particles use them over life.
//   engine::KeyframeCurve<float> fade{{0, 1}, {0.5f, 1}, {1, 0}};
//   float a = fade.Evaluate(0.75f);                         // 0.5
//   engine::KeyframeCurve<std::string> frames{{0, "walk_0"}, {0.1f, "walk_1"}};
// Before the first key the first value holds, after the last key the last value.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"

namespace engine {

template <class T>
struct Keyframe {
    float time = 0;
    T value{};
};

namespace detail {
inline float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Interpolate(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
inline Vec3 Interpolate(Vec3 a, Vec3 b, float t) { return Vec3::LerpUnclamped(a, b, t); }
inline Color Interpolate(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
template <class T>
constexpr bool kInterpolable =
    std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;
}  // namespace detail

template <class T>
class KeyframeCurve {
public:
    KeyframeCurve() = default;
    KeyframeCurve(std::initializer_list<Keyframe<T>> keys) {
        for (const auto& k : keys) AddKey(k.time, k.value);
    }
    /// A curve that always gives `value`.
    static KeyframeCurve Constant(T value) { return KeyframeCurve{{0, value}}; }

    /// Adds a key, keeping the keys in time order (a key at an existing time goes after it).
    void AddKey(float time, T value) {
        auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                                   [](float t, const Keyframe<T>& k) { return t < k.time; });
        keys_.insert(it, Keyframe<T>{time, std::move(value)});
    }
    const std::vector<Keyframe<T>>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    /// Time of the last key (0 when empty).
    float duration() const { return keys_.empty() ? 0 : keys_.back().time; }

    /// Index of the last key at or before `time` (0 before the first key); cost O(log keys).
    size_t KeyIndex(float time) const {
        auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                                   [](float t, const Keyframe<T>& k) { return t < k.time; });
        return it == keys_.begin() ? 0 : static_cast<size_t>(it - keys_.begin()) - 1;
    }
    /// The value at `time`; T{} for an empty curve.
    T Evaluate(float time) const {
        if (keys_.empty()) return T{};
        if (time <= keys_.front().time) return keys_.front().value;
        if (time >= keys_.back().time) return keys_.back().value;
        size_t i = KeyIndex(time);
        const Keyframe<T>& a = keys_[i];
        if constexpr (detail::kInterpolable<T>) {
            const Keyframe<T>& b = keys_[i + 1];
            float span = b.time - a.time;
            return span > 0 ? detail::Interpolate(a.value, b.value, (time - a.time) / span) : b.value;
        } else {
            return a.value;
        }
    }

private:
    std::vector<Keyframe<T>> keys_;
};

}  // namespace engine
