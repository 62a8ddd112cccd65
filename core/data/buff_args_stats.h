// One stat change of a buff: which stat and by how much. Also a cell type of the data tables
// (written "Attackx10;Healthx5").
#pragma once

#include "core/data/game_enums.h"
#include "engine/core/math.h"

struct BuffArgsStats {
    PropertyStats buffStats = PropertyStats::None;
    int value = 0;

    BuffArgsStats() = default;
    BuffArgsStats(PropertyStats buffStats, int value) : buffStats(buffStats), value(value) {}
    bool operator==(const BuffArgsStats&) const = default;
};

/// A (row, column) or (x, y) pair of integers, as the table cells and the formation grid use it.
using Vector2Int = engine::Vec2Int;
