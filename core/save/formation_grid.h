// The lobby formation grid's shape: 4 rows of 3 cells, indexed [row][column].
#pragma once

#include <array>

inline constexpr int kFormationRows = 4;
inline constexpr int kFormationColumns = 3;
template <class T>
using FormationGrid = std::array<std::array<T, kFormationColumns>, kFormationRows>;
