// The templates of the room map, built in code: the 23 room-map pieces (floors, walls, voids, the two doors
// with their open, close and idle clips and the trigger pawns leave by, the four special-room figures),
// one scenery object per map name (its chests with their appear and open clips, the figure's anchor, the
// door anchors and the end scenery, tinted in the map's colours) and the battle coin. The pictures are
// painted in code, one cell of the grid to 64 pixels.
//   RegisterMapTemplates();                 // once per scene registration, before the view-asset preload
#pragma once

#include <array>
#include <string_view>

/// The map names of the shipped levels, each with its scenery template.
inline constexpr std::array<std::string_view, 7> kMapNames = {"map_crypt",  "map_forest", "map_desert", "map_castle",
                                                             "map_swamp",  "map_snow",   "map_endless"};

/// The template of the coin an enemy drops.
inline constexpr const char* kCoinTemplate = "battle_coin";

/// Registers the pieces, the scenery of every map name and the coin (again, when called again).
void RegisterMapTemplates();
