#include "core/data/record_schema.h"

#include <charconv>

#include "engine/core/log.h"

Json WriteFloatingJson(double value, bool singlePrecision) {
    // JSON has no infinity or NaN; the writer would turn them into null, which no number field can read back.
    if (!std::isfinite(value)) {
        engine::Log::Warning("a number that is not finite is saved as 0");
        return 0.0;
    }
    if (!singlePrecision) return value;
    // The shortest text of the float, read as a double, so that 0.1f is written as 0.1 and reads back exactly.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
    double shortest = value;
    std::from_chars(buf, res.ptr, shortest);
    return shortest;
}
