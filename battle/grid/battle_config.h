// The battlefield's constants: the placement grids' size and cells, the rooms of a run, and where the run puts
// the own (bottom) and the enemy (top) grid.
#pragma once

#include "engine/core/math.h"

struct BattleConfig {
    static constexpr int GridWidth = 4;
    static constexpr int GridHeight = 3;
    static constexpr float cellWidth = 1.6f;
    static constexpr float cellHeight = 1.5f;
    static constexpr int BATTLE_ROOM_MAX = 12;
    static constexpr engine::Vec3 MyBasePos{0, -6, 0};
    static constexpr engine::Vec3 EnemyBasePos{0, 4, 0};
};
