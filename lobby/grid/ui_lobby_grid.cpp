/*
 * Runs the lobby's formation grid: it creates the cells, stands a card on each cell whose saved
 * unit can be shown, and recomputes buffs and race bonds from the save. Enabling the page builds
 * the cells once and rebuilds the cards each time. Placing a unit clears its old cells and the
 * target, creates the card, and then writes the save. The results go into GameData, where the
 * detail panel's figures read them back. Highlights are worked out from the buff offsets stored on
 * a card. The side panels are optional references, tested before use.
 */
#include "lobby/grid/ui_lobby_grid.h"

#include <algorithm>

#include "core/data/enum_info.h"
#include "core/data/game_data.h"
#include "core/rules/battle_formula.h"
#include "core/rules/growth_formula.h"
#include "core/save/user_save_data.h"
#include "core/save/user_unit_data.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "lobby/common/lobby_ui.h"
#include "lobby/grid/lobby_grid_save.h"
#include "lobby/grid/ui_lobby_bond.h"
#include "lobby/grid/ui_lobby_card_slot.h"
#include "lobby/grid/ui_lobby_grid_slot.h"
#include "lobby/grid/ui_lobby_info.h"
#include "lobby/grid/ui_lobby_select.h"
#include "ui/common/ui_build.h"

namespace {

// Null stands for both no save and a unit the player does not own, so callers need one test.
std::shared_ptr<UserUnit> OwnedUnit(const std::string& name) {
    const auto& save = GameData::userData;
    if (!save || !save->userUnit || !save->userUnit->unitDict) return nullptr;
    auto it = save->userUnit->unitDict->find(name);
    return it == save->userUnit->unitDict->end() ? nullptr : it->second;
}

// Returns null for a missing row as well as for a row that holds no data.
std::shared_ptr<UnitArgs> UnitRow(const std::string& name) {
    auto it = GameData::AllUnit().find(name);
    return it == GameData::AllUnit().end() ? nullptr : it->second;
}

/// Where cell (x, y) stands inside the cells' container (its centre, y up).
engine::Vec2 CellPosition(int x, int y) {
    // There is one gap fewer than there are cells, hence the subtraction. With a cell size of 200,
    // a gap of 10 and 4 columns, the width is 4 * 210 - 10 = 830 and column 0 is centred at -415 +
    // 100 = -315, column 1 at -105. Row 0 is the top row, and y falls as the row number grows.
    const float step = UILobbyGrid::kCellSize + UILobbyGrid::kCellSpacing;
    const float width = UILobbyGrid::kColumns * step - UILobbyGrid::kCellSpacing;
    const float height = UILobbyGrid::kRows * step - UILobbyGrid::kCellSpacing;
    return {-width / 2 + UILobbyGrid::kCellSize / 2 + static_cast<float>(x) * step,
            height / 2 - UILobbyGrid::kCellSize / 2 - static_cast<float>(y) * step};
}

}  // namespace

void UILobbyGrid::OnEnable() {
    // If the cell template was missing, gridSlots is still empty and the next enable tries again.
    if (gridSlots.empty()) BuildCells();
    Init();
}

void UILobbyGrid::BuildCells() {
    if (!gridTransform) return;
    engine::DestroyAllChildren(*gridTransform);
    gridSlots.clear();
    const engine::Template* templ = engine::Templates::Find(cellTemplate);
    if (!templ) {
        engine::Log::Error("the formation cell template '{}' is not registered", cellTemplate);
        return;
    }
    for (int i = 0; i < kCells; ++i) {
        engine::GameObject& go = engine::Instantiate(*templ, gridTransform.get());
        go.SetName("Cell" + std::to_string(i));
        auto* cell = go.GetComponent<UILobbyGridSlot>();
        // Init must come before the placing below, which reads the cell's x and y.
        cell->Init(i);
        if (auto* rt = go.rectTransform()) rt->anchoredPosition = CellPosition(cell->x, cell->y);
        gridSlots.emplace_back(cell);
    }
}

void UILobbyGrid::Init() {
    // The cells let go of their cards before the cards are destroyed, so no cell goes on pointing
    // at a card of the previous build.
    for (auto& cell : gridSlots)
        if (cell) cell->cardObject = nullptr;
    if (cardTransform) engine::DestroyAllChildren(*cardTransform);
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y) {
            std::string name = lobbygrid::Cell(x, y);
            if (name.empty()) continue;
            std::shared_ptr<UserUnit> unit = OwnedUnit(name);
            std::shared_ptr<UnitArgs> row = UnitRow(name);
            if (!unit || !row) {
                // A stale or edited save: the cell keeps its name and shows nothing.
                engine::Log::Warning("formation cell ({}, {}) names '{}', which is {}: no card", x, y, name,
                                     row ? "not owned" : "not in the unit table");
                continue;
            }
            // The rebuild writes back what the save already holds: no save.
            CreateCard(row, unit, x, y, /*isRefresh=*/false, /*save=*/false);
        }
    // Runs once after the loop, as it computes the whole formation from the save and not card by
    // card.
    SetBuffArgsData();
}

// Collects the cells a card's buffs reach as offsets, so the result holds wherever the card is
// dragged. Offsets may point outside the grid; CellsReached drops those.
std::vector<Vector2Int> UILobbyGrid::BuffPositions(const std::vector<std::shared_ptr<BuffData>>& buffList) {
    std::vector<Vector2Int> positions;
    auto add = [&positions](Vector2Int offset) {
        if (std::find(positions.begin(), positions.end(), offset) == positions.end()) positions.push_back(offset);
    };
    for (const auto& buff : buffList) {
        if (!buff) continue;
        switch (buff->buffTarget) {
            case BuffTarget::Select:
                for (const Vector2Int& offset : buff->buffTargetList) add(offset);
                break;
            case BuffTarget::All:
                // The range covers the grid from any cell: on 4 x 3 cells dx runs from -3 to 3 and
                // dy from -2 to 2, which is 35 offsets including the card's own cell. The corner
                // (0, 0) needs (3, 2) to reach the opposite corner, which needs (-3, -2) to reach
                // back.
                for (int dx = -(kColumns - 1); dx <= kColumns - 1; ++dx)
                    for (int dy = -(kRows - 1); dy <= kRows - 1; ++dy) add({dx, dy});
                break;
            case BuffTarget::Self:
                // A buff on the card itself adds no offset, so it highlights no cell.
                break;
        }
    }
    return positions;
}

// Makes a card view for a unit and hands it to its cell. Stage and name come from the player's
// unit; race, buffs and pawn count come from the unit table. The tests come before anything is
// instantiated, so a refused call returns null and leaves no half-built card behind.
UILobbyCardSlot* UILobbyGrid::CreateCard(const std::shared_ptr<UnitArgs>& unitArgs,
                                         const std::shared_ptr<UserUnit>& unitData, int x, int y, bool isRefresh,
                                         bool save) {
    UILobbyGridSlot* cell = GetGridSlot(x, y);
    if (!unitArgs || !unitData || !cell || !cardTransform) {
        engine::Log::Warning("no card can stand on cell ({}, {})", x, y);
        return nullptr;
    }
    const engine::Template* templ = engine::Templates::Find(cardTemplate);
    if (!templ) {
        engine::Log::Error("the formation card template '{}' is not registered", cardTemplate);
        return nullptr;
    }
    LobbyGridCardData data;
    data.x = x;
    data.y = y;
    data.cardName = unitData->unitName;
    data.stage = unitData->stage;
    data.race = unitArgs->race;
    data.buffList = unitArgs->GetBuffList();
    data.num = unitArgs->baseNum;
    data.buffPosList = BuffPositions(data.buffList);

    engine::GameObject& go = engine::Instantiate(*templ, cardTransform.get());
    go.SetName("Card_" + data.cardName);
    auto* card = go.GetComponent<UILobbyCardSlot>();
    // The card gets its data and cell first, so the cell's InitCard receives a card that is
    // already filled in and in place.
    card->Init(data, cell);
    cell->InitCard(card, isRefresh, save);
    return card;
}

// Looks a cell up by its own coordinates rather than by its index in the list. Coordinates outside
// the grid give null, so callers can pass a position plus any offset without a test of their own.
UILobbyGridSlot* UILobbyGrid::GetGridSlot(int x, int y) const {
    if (x < 0 || x >= kColumns || y < 0 || y >= kRows) return nullptr;
    for (const auto& cell : gridSlots)
        if (cell && cell->x == x && cell->y == y) return cell.get();
    return nullptr;
}

void UILobbyGrid::SetBuffArgsData() {
    // Only owned units with a unit row count: a stale name in the save reaches no cell and no bond.
    FormationGrid<std::optional<std::string>> cells = lobbygrid::PlayableCells();
    const auto& save = GameData::userData;
    const UserUnitDict* owned = save && save->userUnit ? save->userUnit->unitDict.get() : nullptr;
    // Buffs and bonds are computed from the same copy of the cells, so the two always describe one
    // formation. Both are stored in GameData before the views refresh; CardInfo later reads the
    // buffs from there.
    GameData::buffArgsData = GrowthFormula::GetBuffArgsData(cells, owned);
    GameData::raceBuffDict = GrowthFormula::GetRaceBuffDict(cells);
    if (uILobbyBond) uILobbyBond->OnRefresh(GameData::raceBuffDict);
    for (auto& cell : gridSlots)
        if (cell)
            cell->RefreshBuffs(GameData::buffArgsData[static_cast<size_t>(cell->x)][static_cast<size_t>(cell->y)]);
}

// Puts a unit on a cell chosen by the player. A missing or locked cell, or missing unit data, ends
// the call before anything changes. If the unit stood on (0, 0) and is put on (2, 1), (0, 0) is
// emptied, then whatever stood on (2, 1), and only then is the new card made.
void UILobbyGrid::SelectCreateCard(int x, int y, const std::shared_ptr<UnitArgs>& unitArgs,
                                   const std::shared_ptr<UserUnit>& unitData) {
    UILobbyGridSlot* target = GetGridSlot(x, y);
    if (!target || target->isLocked || !unitArgs || !unitData) {
        engine::Log::Warning("unit '{}' cannot be put on cell ({}, {})", unitData ? unitData->unitName : "", x, y);
        return;
    }
    const std::string& name = unitData->unitName;
    // A unit stands on one cell at most: every other cell holding it (as a card, or only by name in the
    // save) is emptied.
    for (auto& cell : gridSlots) {
        if (!cell || cell.get() == target) continue;
        // The name in the save is tested too, since a cell can name a unit that has no card.
        bool holds = (cell->hasCard() && cell->cardObject->cardArgs.cardName == name) ||
                     lobbygrid::Cell(cell->x, cell->y) == name;
        if (holds) cell->ClearReplace();
    }
    target->ClearReplace();
    CreateCard(unitArgs, unitData, x, y, /*isRefresh=*/true);
    // Written after the clearing and the placing, so this write holds the finished move and not a
    // state with the unit missing or doubled.
    lobbygrid::Save();
    // Must follow CreateCard: the effect takes its offsets from the card now on the cell and does
    // nothing for an empty one.
    OnPlaceVfx(x, y);
    if (uILobbySelect) uILobbySelect->Close();
}

void UILobbyGrid::EnterCardEditMode(int x, int y) {
    if (uILobbySelect) uILobbySelect->Init(x, y);
}

// Gathers what the detail panel shows: the buffs acting on the card's cell, summed by stat, and
// the unit's figures with those sums applied. Returns null when the unit has no table row.
std::shared_ptr<LobbyCardInfoArgs> UILobbyGrid::CardInfo(const LobbyGridCardData& cardArgs) const {
    std::shared_ptr<UnitArgs> row = UnitRow(cardArgs.cardName);
    if (!row) {
        engine::Log::Warning("card '{}' is not in the unit table: no detail", cardArgs.cardName);
        return nullptr;
    }
    auto info = std::make_shared<LobbyCardInfoArgs>();
    LobbyCardInfoArgs& args = *info;
    args.name = cardArgs.cardName;
    args.stage = cardArgs.stage;
    args.displayName = row->unitDisplayName;

    // The buffs of the cell the card stands on now (it may have been dragged since it was made).
    int cx = cardArgs.x;
    // These coordinates are kept when no cell holds a card of this name.
    int cy = cardArgs.y;
    for (const auto& cell : gridSlots)
        if (cell && cell->hasCard() && cell->cardObject->cardArgs.cardName == cardArgs.cardName) {
            cx = cell->x;
            cy = cell->y;
        }
    if (lobbygrid::InGrid(cx, cy))
        for (const auto& buff : GameData::buffArgsData[static_cast<size_t>(cx)][static_cast<size_t>(cy)]) {
            if (!buff) continue;
            if (buff->buffEffectType == BuffEffectType::ArrayAdd) {
                // Amounts for the same stat add up: two buffs with Attack 10 and 5 leave 15 under
                // "attack".
                for (const BuffArgsStats& stat : buff->buffArgsStatsList)
                    args.buffDict[lobbyui::Lower(EnumName(stat.buffStats))] += static_cast<float>(stat.value);
            } else if (buff->buffEffectType == BuffEffectType::UnitSkill) {
                // Adding 0 creates the entry, so a skill buff is listed by name without an amount.
                args.buffDict[lobbyui::Lower(buff->buffName)] += 0;
            }
        }

    std::shared_ptr<UserUnit> unit = OwnedUnit(cardArgs.cardName);
    // The figures below use the stage in the save; the card's copy serves only when the unit is
    // not owned.
    int stage = unit ? unit->stage : cardArgs.stage;
    auto bonus = [&args](PropertyStats stat) {
        // Uses find because operator[] would add an entry of 0 for each stat asked about, and the
        // buff list would then show stats that no buff touches.
        auto it = args.buffDict.find(lobbyui::Lower(EnumName(stat)));
        return it == args.buffDict.end() ? 0.0f : it->second;
    };
    // The flag marks a raised figure: a sum of 5 sets it, while 0 or -5 leaves it off.
    auto attribute = [](float value, float b) { return std::pair<float, bool>{value, b > 0}; };
    float b = bonus(PropertyStats::Attack);
    // The list carries no names, so its order is its meaning: attack, health, attack speed, move
    // speed, attack range, pawn count. Only attack and health are first scaled by stage.
    args.attributeList.push_back(
        attribute(BattleFormula::GetPawnAttack(GrowthFormula::GetAtkByStage(stage, row->attack), b, 0), b));
    b = bonus(PropertyStats::Health);
    args.attributeList.push_back(attribute(
        BattleFormula::GetPawnHp(GrowthFormula::GetHpByStage(stage, static_cast<float>(row->maxHealth)), b, 0), b));
    b = bonus(PropertyStats::AtkSpeed);
    args.attributeList.push_back(attribute(BattleFormula::GetPawnAttackSpeed(row->attackSpeed, b, 0), b));
    b = bonus(PropertyStats::Speed);
    args.attributeList.push_back(attribute(BattleFormula::GetPawnMoveSpeed(row->baseMoveSpeed, b, 0), b));
    b = bonus(PropertyStats::AtkRange);
    args.attributeList.push_back(attribute(BattleFormula::GetPawnAttackRange(row->range, b, 0), b));
    args.attributeList.push_back({static_cast<float>(row->baseNum), false});
    return info;
}

void UILobbyGrid::OpenCardInfo(const LobbyGridCardData& cardArgs, std::function<void()> callback,
                               std::function<void()> removeCallback) {
    std::shared_ptr<LobbyCardInfoArgs> args = CardInfo(cardArgs);
    // Without details nothing opens, and neither callback is run.
    if (args && uILobbyInfo) uILobbyInfo->OnInit(*args, std::move(callback), std::move(removeCallback));
}

void UILobbyGrid::OnOpenBondDesc(float x, float y, const std::string& desc, bool isLock) {
    if (uILobbyBondDesc) uILobbyBondDesc->OnRefresh(x, y, desc, isLock);
}

// Turns offsets into cells and leaves out those beyond the edge: from x 3 on a grid of 4 columns,
// an offset of 1 gives x 4 and no cell.
std::vector<UILobbyGridSlot*> UILobbyGrid::CellsReached(int x, int y, const std::vector<Vector2Int>& offsets) const {
    std::vector<UILobbyGridSlot*> cells;
    for (const Vector2Int& offset : offsets)
        if (UILobbyGridSlot* cell = GetGridSlot(x + offset.x, y + offset.y)) cells.push_back(cell);
    return cells;
}

// Previews a card over cell (x, y), which need not be the cell it belongs to. The old marks go
// first, or those of the last cell would stay lit. A card with offset (1, 0) held over (1, 1)
// selects (1, 1) and marks (2, 1); without a card only the selection is shown.
void UILobbyGrid::MoveOnVfx(const UILobbyCardSlot* cardSlot, int x, int y) {
    CloseAllVfx();
    if (UILobbyGridSlot* cell = GetGridSlot(x, y)) cell->Select();
    if (!cardSlot) return;
    for (UILobbyGridSlot* cell : CellsReached(x, y, cardSlot->cardArgs.buffPosList)) cell->VfxMove();
}

void UILobbyGrid::OnPlaceVfx(int x, int y) {
    UILobbyGridSlot* cell = GetGridSlot(x, y);
    if (!cell || !cell->hasCard()) return;
    for (UILobbyGridSlot* reached : CellsReached(x, y, cell->cardObject->cardArgs.buffPosList)) reached->VfxPlace();
}

// Goes through all cells because the grid keeps no record of which ones are marked.
void UILobbyGrid::CloseAllVfx() {
    for (auto& cell : gridSlots)
        if (cell) {
            cell->CloseVfxMove();
            cell->Unselect();
        }
}

// ---------------------------------------------------------------- template

void BuildUILobbyGrid(engine::GameObject& root) {
    ui::Stretch(root);
    auto& grid = root.AddComponent<UILobbyGrid>();

    const float step = UILobbyGrid::kCellSize + UILobbyGrid::kCellSpacing;
    // The same sum as in CellPosition, which measures from the container's centre; the two must
    // agree for the cells to fill it exactly.
    const engine::Vec2 gridSize{UILobbyGrid::kColumns * step - UILobbyGrid::kCellSpacing,
                                UILobbyGrid::kRows * step - UILobbyGrid::kCellSpacing};
    constexpr float kGridCentreY = 782;

    engine::GameObject& bonds = engine::GameObject::CreateUI("Bonds", &root.transform());
    ui::Place(bonds, {0.5f, 0}, {0.5f, 0}, {0, 1128}, {1020, 112});
    grid.uILobbyBond = &BuildUILobbyBond(bonds);

    engine::GameObject& cells = engine::GameObject::CreateUI("Cells", &root.transform());
    ui::Place(cells, {0.5f, 0}, {0.5f, 0.5f}, {0, kGridCentreY}, gridSize);
    grid.gridTransform = &cells.transform();
    // Cards have a container of their own, the same size and place as the cells'. Init can then
    // destroy all cards and keep the cells, and the cards are drawn above the cells.
    engine::GameObject& cards = engine::GameObject::CreateUI("Cards", &root.transform());
    ui::Place(cards, {0.5f, 0}, {0.5f, 0.5f}, {0, kGridCentreY}, gridSize);
    grid.cardTransform = &cards.transform();

    // Created after the bonds, cells and cards, so the open description and its tap area lie over
    // them.
    engine::GameObject& desc = engine::GameObject::CreateUI("BondDesc", &root.transform());
    ui::Stretch(desc);
    grid.uILobbyBondDesc = &BuildUILobbyBondDesc(desc);

    engine::GameObject& info = engine::GameObject::CreateUI("Info", &root.transform());
    BuildUILobbyInfo(info);
    // The build call adds the panel's component to this object, so it can be looked up only
    // afterwards; the selection panel below follows the same order.
    grid.uILobbyInfo = info.GetComponent<UILobbyInfo>();

    engine::GameObject& select = engine::GameObject::CreateUI("Select", &root.transform());
    BuildUILobbySelect(select);
    grid.uILobbySelect = select.GetComponent<UILobbySelect>();
}
