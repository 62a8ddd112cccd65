#include "competition/common/profile_pools.h"

// The names match the icons "icon_<name>" of the game's assets.
const std::vector<std::string> ProfilePools::avatars = {"avatar_01", "avatar_02", "avatar_03",
                                                        "avatar_04", "avatar_05", "avatar_06"};
const std::vector<std::string> ProfilePools::flags = {
    "flag_sun",  "flag_moon",  "flag_star",  "flag_wave",   "flag_leaf",   "flag_flame",  "flag_frost", "flag_storm",
    "flag_rose", "flag_crown", "flag_tower", "flag_dragon", "flag_wolf",   "flag_eagle",  "flag_lion",  "flag_bear",
    "flag_oak",  "flag_river", "flag_peak",  "flag_sword",  "flag_shield", "flag_anchor", "flag_world"};
