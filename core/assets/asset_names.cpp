/*
 * Builds the list of room-map piece names once, on the first call, and returns the same array from
 * then on.
 */
#include "core/assets/asset_names.h"

const std::array<std::string, MapObjectNames::kCount>& MapObjectNames::All() {
    auto wall = [](const char* direction, const char* variant) { return std::string(direction) + variant; };
    // The order is the preload order. Keep kCount equal to the entries: too many fail to compile,
    // too few leave empty names at the end.
    static const std::array<std::string, kCount> names{
        NPC_SPRING,
        NPC_SACRIFICE,
        NPC_THIEF,
        NPC_MERCHANT,
        DOOR_BOTTOM,
        DOOR_TOP,
        TILE,
        TILE_1,
        TILE_2,
        TILE_3,
        TILE_4,
        WALL_CORNER,
        wall(WALL_TOP, WALL_COMMON),
        wall(WALL_TOP, WALL_RARE),
        wall(WALL_BOTTOM, WALL_COMMON),
        wall(WALL_BOTTOM, WALL_RARE),
        wall(WALL_LEFT, WALL_COMMON),
        wall(WALL_LEFT, WALL_RARE),
        wall(WALL_RIGHT, WALL_COMMON),
        wall(WALL_RIGHT, WALL_RARE),
        VOID,
        VOID_1,
        VOID_2,
    };
    return names;
}
