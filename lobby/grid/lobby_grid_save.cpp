/*
 * Reads and changes the formation held in the loaded save. SetCell changes memory only, so a
 * caller ends its changes with Save. Cell, SetCell and IsOpen go through Array, which creates the
 * cell grid when the save has none, and test the index with InGrid before they use it.
 * PlayableCells filters what Cell reads.
 */
#include "lobby/grid/lobby_grid_save.h"

#include "core/data/game_data.h"
#include "core/save/game_saver.h"
#include "core/save/user_array.h"
#include "core/save/user_save_data.h"
#include "core/save/user_unit_data.h"
#include "engine/core/log.h"

namespace lobbygrid {

namespace {
UserArray* Array() {
    const auto& save = GameData::userData;
    if (!save) return nullptr;
    if (!save->userArray) save->userArray = std::make_shared<UserArray>();
    if (!save->userArray->arrayList)
        save->userArray->arrayList = std::make_shared<FormationGrid<std::optional<std::string>>>();
    return save->userArray.get();
}
}  // namespace

bool InGrid(int x, int y) { return x >= 0 && x < kFormationRows && y >= 0 && y < kFormationColumns; }

std::string Cell(int x, int y) {
    UserArray* array = Array();
    if (!array || !InGrid(x, y)) return {};
    const auto& cell = (*array->arrayList)[static_cast<size_t>(x)][static_cast<size_t>(y)];
    // An unset cell and a cell holding an empty string read the same, which is why SetCell can
    // empty a cell by storing an empty string.
    return cell ? *cell : std::string();
}

void SetCell(int x, int y, const std::string& unitName) {
    UserArray* array = Array();
    if (!array || !InGrid(x, y)) return;
    (*array->arrayList)[static_cast<size_t>(x)][static_cast<size_t>(y)] = unitName;
}

bool IsOpen(int x, int y) {
    UserArray* array = Array();
    if (!array || !InGrid(x, y) || !array->arrayLock) return true;
    return (*array->arrayLock)[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

FormationGrid<std::optional<std::string>> PlayableCells() {
    FormationGrid<std::optional<std::string>> cells;
    const auto& save = GameData::userData;
    // Without a save or its unit dictionary this stays null, every name fails the test below, and
    // the result is a grid of unset cells.
    const UserUnitDict* owned = save && save->userUnit ? save->userUnit->unitDict.get() : nullptr;
    for (int x = 0; x < kFormationRows; ++x)
        for (int y = 0; y < kFormationColumns; ++y) {
            std::string name = Cell(x, y);
            if (name.empty()) continue;
            if (!owned || !owned->contains(name) || !GameData::AllUnit().contains(name)) continue;
            cells[static_cast<size_t>(x)][static_cast<size_t>(y)] = name;
        }
    return cells;
}

void Save() {
    if (GameSaver* saver = GameSaver::Instance())
        saver->OnSave();
    else
        engine::Log::Warning("GameSaver does not exist; the formation change is not written");
}

}  // namespace lobbygrid
