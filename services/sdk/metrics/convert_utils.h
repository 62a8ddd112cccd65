// Number conversions of the SDK that never hit undefined behaviour: a value an int cannot hold (infinite,
// not a number, out of range) becomes the smallest int, as the SDK's readers expect.
#pragma once

class ConvertUtils {
public:
    /// bytes / 2^20, truncated toward zero.
    static int ByteToMegaByte(double bytes);
    /// `value` truncated toward zero.
    static int TruncateToInt(double value);
};
