// The fixed asset names the game builds addresses from: room-map pieces, materials, fonts and sprite
// prefixes. Every user of one of these names reads it from here.
#pragma once

#include <array>
#include <string>

/// The 23 pieces of the battle room map, in preload order.
struct MapObjectNames {
    // The figures of the special rooms.
    static constexpr const char* NPC_SPRING = "map_npc_spring";
    static constexpr const char* NPC_SACRIFICE = "map_npc_sacrifice";
    static constexpr const char* NPC_THIEF = "map_npc_thief";
    static constexpr const char* NPC_MERCHANT = "map_npc_merchant";
    // The entrance (bottom) and exit (top) doors.
    static constexpr const char* DOOR_BOTTOM = "map_door_bottom";
    static constexpr const char* DOOR_TOP = "map_door_top";
    // Floor tiles: the common one, then four rarer variants.
    static constexpr const char* TILE = "map_tile";
    static constexpr const char* TILE_1 = "map_tile_1";
    static constexpr const char* TILE_2 = "map_tile_2";
    static constexpr const char* TILE_3 = "map_tile_3";
    static constexpr const char* TILE_4 = "map_tile_4";
    static constexpr const char* WALL_CORNER = "map_wall_corner";
    // A wall side's name is a direction prefix followed by a variant suffix.
    static constexpr const char* WALL_TOP = "map_wall_top";
    static constexpr const char* WALL_BOTTOM = "map_wall_bottom";
    static constexpr const char* WALL_LEFT = "map_wall_left";
    static constexpr const char* WALL_RIGHT = "map_wall_right";
    static constexpr const char* WALL_COMMON = "_common";
    static constexpr const char* WALL_RARE = "_rare";
    // Void pieces: the common one, then two rarer variants.
    static constexpr const char* VOID = "map_void";
    static constexpr const char* VOID_1 = "map_void_1";
    static constexpr const char* VOID_2 = "map_void_2";

    static constexpr int kCount = 23;
    /// Every piece name in preload order.
    static const std::array<std::string, kCount>& All();
};

/// The two materials of the unit presentation.
struct MaterialNames {
    static constexpr const char* WHITE_FLASH = "mat_white_flash";
    static constexpr const char* GLOW = "mat_glow";
};

/// Fonts: the prefix followed by Languages::GetFont(code), or the one font of both Chinese scripts.
struct FontNames {
    static constexpr const char* PREFIX = "font_";
    static constexpr const char* CHINESE = "font_zh";
};

/// Sprite address prefixes and the sprite shown while an image's own sprite loads.
struct SpriteNames {
    static constexpr const char* ICON_PREFIX = "icon_";
    static constexpr const char* PICTURE_PREFIX = "picture_";
    static constexpr const char* PLACEHOLDER = "ui_placeholder";
    /// A unit's icon at a stage is its name, this separator and the stage ("footman_2").
    static constexpr const char* UNIT_STAGE_SEPARATOR = "_";
};

/// The card packs of the small draw by level (1, 2, 3); the screens that show a pack name their pictures
/// after them.
struct CardPackNames {
    static constexpr const char* SMALL = "pack_small";
    static constexpr const char* MEDIUM = "pack_medium";
    static constexpr const char* LARGE = "pack_large";
};
