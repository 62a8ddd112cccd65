// Names of enumeration values, for the data tables (cells name values exactly) and the data assets.
// An enumeration is declared once, through a list macro, and gets its name table from the same list:
//   #define COLOR_VALUES(X) X(Red, 0) X(Green, 1)
//   GAME_ENUM(Color, COLOR_VALUES)
//   std::optional<Color> c = EnumFromName<Color>("Green");   // exact letter case
//   std::string_view n = EnumName(Color::Red);               // "Red"
#pragma once

#include <optional>
#include <string_view>
#include <type_traits>

template <class E>
struct EnumEntry {
    std::string_view name;
    E value;
};

/// Specialised by GAME_ENUM for every enumeration the data files can name.
template <class E>
struct EnumInfo;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumInfo<E>::entries;
};

#define GAME_ENUM_MEMBER_(name, value) name = value,
#define GAME_ENUM_ENTRY_(name, value) EnumEntry<E>{#name, E::name},
#define GAME_ENUM(Name, LIST)                                               \
    enum class Name : int { LIST(GAME_ENUM_MEMBER_) };                      \
    template <>                                                             \
    struct EnumInfo<Name> {                                                 \
        using E = Name;                                                     \
        static constexpr EnumEntry<E> entries[] = {LIST(GAME_ENUM_ENTRY_)}; \
    };

/// The value whose name is exactly `text` (letter case included), or nothing.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view text) {
    for (const auto& e : EnumInfo<E>::entries)
        if (e.name == text) return e.value;
    return std::nullopt;
}

/// The name of a value; empty for a number that names no value.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& e : EnumInfo<E>::entries)
        if (e.value == value) return e.name;
    return {};
}

/// True when `value` is one of the declared values.
template <NamedEnum E>
constexpr bool EnumIsDefined(E value) {
    return !EnumName(value).empty();
}
