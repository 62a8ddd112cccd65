// Shared arithmetic of the balance formulas: the growth base and the conversions to saturated 32-bit
// integers (money and costs that outgrow 32 bits stop at the largest value instead of wrapping).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace formula {

/// The growth base of costs and rewards, as a 32-bit float (1.0900000334).
inline constexpr float kGrowth = 1.09f;

/// `value` clamped into the 32-bit range.
constexpr int Saturate(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int>(value);
}

/// A whole float as a saturated int (infinity saturates, NaN gives 0).
inline int SaturateWhole(float whole) {
    if (std::isnan(whole)) return 0;
    if (whole >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (whole <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int>(whole);
}

/// Rounds up, then saturates.
inline int CeilToInt(float value) { return SaturateWhole(std::ceil(value)); }
/// Rounds down, then saturates.
inline int FloorToInt(float value) { return SaturateWhole(std::floor(value)); }

/// g to the power `exponent`, in single precision.
inline float GrowthPow(int64_t exponent) { return std::pow(kGrowth, static_cast<float>(exponent)); }

}  // namespace formula
