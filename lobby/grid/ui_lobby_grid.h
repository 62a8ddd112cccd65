// The lobby's formation grid: 4 columns by 3 rows of cells (x 0..3 left to right, y 0..2 top to bottom),
// owned unit cards placed on them, the buffs each cell receives and the race bonds of 3 or more units.
// The save's formation (userArray.arrayList[x][y]) is the truth: every placement writes it and saves, and
// recomputes the game data's buff grid and race counts, which the bond panel shows.
//   grid->SelectCreateCard(1, 1, row, unit);   // the unit leaves any other cell and stands on (1, 1)
//   grid->Init();                              // rebuilds the cards from the save (each time the page shows)
// Cells naming a unit that is not owned or has no unit row (a stale or edited save) show no card and
// count for no buff or bond. The lobby touch input (InputControl) drags the cards with these operations.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/singleton.h"
#include "core/data/unit_args.h"
#include "core/save/user_unit.h"
#include "engine/core/game_object.h"
#include "lobby/grid/lobby_grid_card_data.h"

class UILobbyGridSlot;
class UILobbyCardSlot;
class UILobbySelect;
class UILobbyInfo;
class UILobbyBond;
class UILobbyBondDesc;
class LobbyCardInfoArgs;

class UILobbyGrid : public Singleton<UILobbyGrid> {
public:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 3;
    static constexpr int kCells = kColumns * kRows;
    /// Addresses of the cell and card view templates.
    static constexpr const char* kCellTemplate = "LobbyGridCell";
    static constexpr const char* kCardTemplate = "LobbyGridCard";
    /// Cell size and spacing on the page, in canvas units.
    static constexpr float kCellSize = 210;
    static constexpr float kCellSpacing = 14;

    UILobbyGrid() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Transform> gridTransform;
    engine::Ref<engine::Transform> cardTransform;
    std::string cardTemplate = kCardTemplate;
    std::string cellTemplate = kCellTemplate;
    /// The twelve cells in index order (empty until the grid first becomes active).
    std::vector<engine::Ref<UILobbyGridSlot>> gridSlots;
    engine::Ref<UILobbySelect> uILobbySelect;
    engine::Ref<UILobbyInfo> uILobbyInfo;
    engine::Ref<UILobbyBond> uILobbyBond;
    engine::Ref<UILobbyBondDesc> uILobbyBondDesc;

    /// Rebuilds the cards from the save and recomputes buffs and bonds. Writes no save.
    void Init();
    /// A card of `unitData` on (x, y); `isRefresh` recomputes buffs and bonds; `save` writes the save.
    UILobbyCardSlot* CreateCard(const std::shared_ptr<UnitArgs>& unitArgs, const std::shared_ptr<UserUnit>& unitData,
                                int x, int y, bool isRefresh, bool save = true);
    /// The cell at (x, y), or null outside the grid.
    UILobbyGridSlot* GetGridSlot(int x, int y) const;
    /// Recomputes the buffs of every cell and the race counts from the save, and redraws the bonds.
    void SetBuffArgsData();
    /// Puts the chosen unit on (x, y): it leaves every other cell, the cell's former card leaves the grid.
    void SelectCreateCard(int x, int y, const std::shared_ptr<UnitArgs>& unitArgs,
                          const std::shared_ptr<UserUnit>& unitData);
    /// The unit selector for (x, y).
    void EnterCardEditMode(int x, int y);
    /// The detail of a card: its unit, the buffs of the cell it stands on now and its attributes with them.
    /// Null when the card's unit has no unit row.
    std::shared_ptr<LobbyCardInfoArgs> CardInfo(const LobbyGridCardData& cardArgs) const;
    /// The detail panel of a card, with the cell's switch and remove as the two callbacks.
    void OpenCardInfo(const LobbyGridCardData& cardArgs, std::function<void()> callback,
                      std::function<void()> removeCallback);
    void OnOpenBondDesc(float x, float y, const std::string& desc, bool isLock);
    /// While a card hovers (x, y): that cell is selected and the cells its buffs reach from there show
    /// their move effect.
    void MoveOnVfx(const UILobbyCardSlot* cardSlot, int x, int y);
    /// After a card landed on (x, y): the cells its buffs reach play the place effect.
    void OnPlaceVfx(int x, int y);
    void CloseAllVfx();
    /// The cells (x, y) + each offset of `offsets` that lie inside the grid.
    std::vector<UILobbyGridSlot*> CellsReached(int x, int y, const std::vector<Vector2Int>& offsets) const;

    /// The formation's offsets of a card with these buffs: a Select buff's own list, every offset for an
    /// All buff, none for a Self buff; each once, in first-seen order.
    static std::vector<Vector2Int> BuffPositions(const std::vector<std::shared_ptr<BuffData>>& buffList);

protected:
    void OnEnable() override;

private:
    void BuildCells();
};

/// Builds the grid's part of the lobby page into `root` (cells container, cards container, bonds, the
/// bond description, the detail panel and the selector).
void BuildUILobbyGrid(engine::GameObject& root);
