// Easing curves for tweens: map a tween's progress 0..1 to an eased factor (Back and Elastic overshoot).
//   float k = engine::EaseValue(engine::Ease::OutQuad, 0.5f);   // 0.75
// The curves are tweeny's (Penner's equations); the default of every tween is OutQuad.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

/// The ease every tween starts with.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased factor at progress `t`; t <= 0 gives exactly 0 and t >= 1 exactly 1. Costs one curve evaluation.
float EaseValue(Ease ease, float t);

}  // namespace engine
