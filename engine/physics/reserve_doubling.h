#pragma once
// Growth for the per-step lists that are refilled with assign(): assign() past the capacity allocates exactly
// the new size, so a list that grows a little now and then would allocate every time.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine::detail {

/// Makes room for `n` elements, at least doubling the capacity when it grows, as push_back does.
template <class T>
void ReserveDoubling(std::vector<T>& v, size_t n) {
    if (n > v.capacity()) v.reserve(std::max(n, 2 * v.capacity()));
}

}  // namespace engine::detail
