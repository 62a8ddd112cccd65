// The started game on its lobby page, from a save the test shapes before the start-up, and helpers that
// drive the formation grid with the mouse as a player would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/game_data.h"
#include "core/save/user_array.h"
#include "core/save/user_data_storage.h"
#include "core/save/user_progress.h"
#include "core/save/user_save_data.h"
#include "core/save/user_unit_data.h"
#include "engine/input/input.h"
#include "engine/task/task.h"
#include "lobby/grid/lobby_grid_save.h"
#include "lobby/grid/ui_lobby_card_slot.h"
#include "lobby/grid/ui_lobby_grid.h"
#include "lobby/grid/ui_lobby_grid_slot.h"
#include "lobby/home/lobby_system.h"
#include "lobby/home/ui_lobby.h"
#include "tests/startup/game_scene_fixture.h"
#include "tests/support/harness.h"
#include "tests/support/ui_driver.h"

namespace lobbytest {

class LobbyTest : public gametest::GameSceneTest {
protected:
    /// Changes the save before the start-up reads it.
    using SaveEdit = std::function<void(UserSaveData&)>;

    /// Writes a new save changed by `edit` (never a first game), starts the game and waits for the lobby.
    void StartWith(const SaveEdit& edit = {}) {
        engine::RunSync(GameData::Init());  // the tables first: a new save owns the starters of the unit table
        GameData::userData->userProgress->isFirstGame = false;
        if (edit) edit(*GameData::userData);
        ASSERT_TRUE(UserDataStorage::WriteUserdata(*GameData::userData));
        GameData::Reset();
        RunStartUp();
        ASSERT_TRUE(testsupport::RunUntil([] { return InState(GameStates::Home); }, 300, "home"));
        testsupport::RunFrames(30);  // the lobby slides in
        grid = UILobbyGrid::Instance();
        ASSERT_NE(grid, nullptr);
        page = grid->GetComponentInParent<UILobby>();
        ASSERT_NE(page, nullptr);
    }

    /// Owned units with their levels and stages, and the formation's cells, in a save edit.
    static void Own(UserSaveData& save, const std::string& name, int level = 1, int stage = 1) {
        auto unit = std::make_shared<UserUnit>(name, 0);
        unit->level = level;
        unit->stage = stage;
        (*save.userUnit->unitDict)[name] = unit;
    }
    static void Place(UserSaveData& save, int x, int y, const std::string& name) {
        (*save.userArray->arrayList)[static_cast<size_t>(x)][static_cast<size_t>(y)] = name;
    }
    static void Lock(UserSaveData& save, int x, int y) {
        (*save.userArray->arrayLock)[static_cast<size_t>(x)][static_cast<size_t>(y)] = false;
    }

    UILobbyGridSlot& CellAt(int x, int y) const {
        UILobbyGridSlot* cell = grid->GetGridSlot(x, y);
        EXPECT_NE(cell, nullptr);
        return *cell;
    }
    engine::Vec2 CellPoint(int x, int y) const { return testsupport::ScreenCenterOf(CellAt(x, y).gameObject()); }
    /// A mouse drag from one cell to a point, in `steps` moves a frame apart, and the frames that settle it.
    void DragTo(int x, int y, engine::Vec2 to, int steps = 6) {
        engine::Input::InjectDrag(CellPoint(x, y), to, steps);
        testsupport::RunFrames(steps + 12);
    }
    void DragCell(int x, int y, int toX, int toY) { DragTo(x, y, CellPoint(toX, toY)); }
    void TapCell(int x, int y) { testsupport::TapAt(CellPoint(x, y), 4); }
    /// The formation as the save holds it, row by row ("." for an empty cell).
    static std::string Formation() {
        std::string out;
        for (int y = 0; y < UILobbyGrid::kRows; ++y) {
            if (y) out += " | ";
            for (int x = 0; x < UILobbyGrid::kColumns; ++x) {
                std::string name = lobbygrid::Cell(x, y);
                out += (x ? " " : "") + (name.empty() ? std::string(".") : name);
            }
        }
        return out;
    }
    /// The formation as the save file on the disk holds it, in the same form.
    static std::string SavedFormation() {
        std::optional<std::string> text = UserDataStorage::ReadUserData();
        if (!text) return "no save";
        SaveParseResult parsed = UserDataStorage::FromJsonText(*text);
        if (!parsed.data || !parsed.data->userArray || !parsed.data->userArray->arrayList) return "unreadable";
        std::string out;
        for (int y = 0; y < UILobbyGrid::kRows; ++y) {
            if (y) out += " | ";
            for (int x = 0; x < UILobbyGrid::kColumns; ++x) {
                const auto& cell = (*parsed.data->userArray->arrayList)[static_cast<size_t>(x)][static_cast<size_t>(y)];
                out += (x ? " " : "") + (cell && !cell->empty() ? *cell : std::string("."));
            }
        }
        return out;
    }
    static void TapObject(const engine::Component& c) {
        testsupport::TapAt(testsupport::ScreenCenterOf(c.gameObject()), 4);
    }
    /// The unit of the live card standing on a cell ("" when none).
    std::string CardOn(int x, int y) const {
        const UILobbyGridSlot& cell = CellAt(x, y);
        return cell.hasCard() ? cell.cardObject->cardArgs.cardName : "";
    }

    UILobbyGrid* grid = nullptr;
    UILobby* page = nullptr;
};

}  // namespace lobbytest
