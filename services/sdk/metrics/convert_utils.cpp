/*
 * Narrows doubles to int, with one fixed result for whatever does not fit.
 */
#include "services/sdk/metrics/convert_utils.h"

#include <cmath>
#include <limits>

int ConvertUtils::TruncateToInt(double value) {
    constexpr double kLow = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double kHigh = static_cast<double>(std::numeric_limits<int>::max());
    double t = std::trunc(value);
    // NaN fails both comparisons, so the negated test catches it too.
    if (!(t >= kLow && t <= kHigh)) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

// 1572864 bytes are 1.5, giving 1.
int ConvertUtils::ByteToMegaByte(double bytes) { return TruncateToInt(bytes * (1.0 / 1048576.0)); }
