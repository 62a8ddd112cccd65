// The converters from a table cell's text to a record field: the fixed set the data tables support
// (bool, int, float, double, text, point lists, stat-change lists) plus enumerations by exact name.
// A field type without a converter has no column: a header naming it only produces a logged error per row.
//   int n; CellConverter<int>::Parse(" 12 ", n);          // true, n == 12
//   auto pts = ParseVector2IntList("3x4;5x6");             // (3,4), (5,6)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/buff_args_stats.h"
#include "core/data/enum_info.h"
#include "core/data/text_parse.h"

/// Points written as two integers joined by a lowercase x, separated by semicolons; malformed items are skipped.
std::vector<Vector2Int> ParseVector2IntList(std::string_view value);
/// Stat changes written as a stat (name or number) and an integer joined by a lowercase x, separated by
/// semicolons; malformed items are skipped.
std::vector<BuffArgsStats> ParseBuffArgsStatsList(std::string_view value);

/// Specialised for every field type a cell can fill; `supported` is false for the others.
template <class M>
struct CellConverter {
    static constexpr bool supported = false;
    static constexpr std::string_view typeName = "a type without a cell converter";
};

template <>
struct CellConverter<bool> {
    static constexpr bool supported = true;
    static constexpr std::string_view typeName = "bool";
    static bool Parse(std::string_view cell, bool& out) {
        auto v = ParseBool(cell);
        if (v) out = *v;
        return v.has_value();
    }
};

template <>
struct CellConverter<int32_t> {
    static constexpr bool supported = true;
    static constexpr std::string_view typeName = "int";
    static bool Parse(std::string_view cell, int32_t& out) {
        auto v = ParseInt32(cell);
        if (v) out = *v;
        return v.has_value();
    }
};

template <>
struct CellConverter<int64_t> {
    static constexpr bool supported = true;
    static constexpr std::string_view typeName = "long";
    static bool Parse(std::string_view cell, int64_t& out) {
        auto v = ParseInt64(cell);
        if (v) out = *v;
        return v.has_value();
    }
};

template <>
struct CellConverter<float> {
    static constexpr bool supported = true;
    static constexpr std::string_view typeName = "float";
    static bool Parse(std::string_view cell, float& out) {
        auto v = ParseFloat(cell);
        if (v) out = *v;
        return v.has_value();
    }
};

template <>
struct CellConverter<double> {
    static constexpr bool supported = true;
    static constexpr std::string_view typeName = "double";
    static bool Parse(std::string_view cell, double& out) {
        auto v = ParseDouble(cell);
        if (v) out = *v;
        return v.has_value();
    }
};

template <>
struct CellConverter<std::string> {
    static constexpr bool supported = true;
    static constexpr std::string_view typeName = "string";
    static bool Parse(std::string_view cell, std::string& out) {
        out.assign(cell);
        return true;
    }
};

template <>
struct CellConverter<std::vector<Vector2Int>> {
    static constexpr bool supported = true;
    static constexpr std::string_view typeName = "point list";
    static bool Parse(std::string_view cell, std::vector<Vector2Int>& out) {
        out = ParseVector2IntList(cell);
        return true;
    }
};

template <>
struct CellConverter<std::vector<BuffArgsStats>> {
    static constexpr bool supported = true;
    static constexpr std::string_view typeName = "stat list";
    static bool Parse(std::string_view cell, std::vector<BuffArgsStats>& out) {
        out = ParseBuffArgsStatsList(cell);
        return true;
    }
};

/// An enumeration cell holds exactly the name of one value (letter case included; no blanks, no numbers).
template <NamedEnum E>
struct CellConverter<E> {
    static constexpr bool supported = true;
    static constexpr std::string_view typeName = "enumeration name";
    static bool Parse(std::string_view cell, E& out) {
        auto v = EnumFromName<E>(cell);
        if (v) out = *v;
        return v.has_value();
    }
};
