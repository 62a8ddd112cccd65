// A hash for tables keyed by std::string that can be searched with a std::string_view or a literal without
// building a string first (pair it with std::equal_to<>).
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
