// The formation's cells in the player's save (userArray), as the grid's views read and write them:
// arrayList[x][y] names the unit of cell (x, y), arrayLock[x][y] is true for an open cell.
#pragma once

#include <optional>
#include <string>

#include "core/save/formation_grid.h"

namespace lobbygrid {

/// A short stat name reads this prefix + the stat's name in lower case ("stat_short/attack").
inline constexpr const char* kShortStatPrefix = "stat_short/";

/// True inside the grid (x 0..3, y 0..2).
bool InGrid(int x, int y);
/// The unit named by the cell; empty for an empty cell, outside the grid or without a save.
std::string Cell(int x, int y);
/// Names `unitName` in the cell (empty empties it); nothing outside the grid or without a save.
void SetCell(int x, int y, const std::string& unitName);
/// The cell is open (true when the save holds no lock flags).
bool IsOpen(int x, int y);
/// The cells of the save's formation that name an owned unit with a unit row; the others read empty.
FormationGrid<std::optional<std::string>> PlayableCells();
/// Writes the save.
void Save();

}  // namespace lobbygrid
