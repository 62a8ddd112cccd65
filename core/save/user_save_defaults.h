// Fixed texts of a new save.
#pragma once

#include <array>

struct UserSaveDefaults {
    static constexpr const char* NAME_PREFIX = "Player";
    static constexpr const char* AVATAR = "avatar_01";
    static constexpr const char* FLAG = "flag_world";
    /// The three starter units, owned and selected in a new save.
    static constexpr std::array<const char*, 3> STARTER_UNITS = {"footman", "bowman", "acolyte"};
};
