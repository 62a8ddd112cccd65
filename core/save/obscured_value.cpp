/*
 * Draws the key seed from a clock-seeded generator; the added 1 rules out zero, and XOR with zero
 * changes nothing.
 */
#include "core/save/obscured_value.h"

#include <chrono>

#include "engine/core/random.h"

namespace OrvelUtils::detail {

int32_t DrawKeySeed() {
    auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Pcg32 generator(ticks);
    return static_cast<int32_t>(generator.Bounded(2147483646u)) + 1;
}

}  // namespace OrvelUtils::detail
