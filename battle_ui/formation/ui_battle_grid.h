// The battle's formation page: an army as unit cards on a three-by-three grid, each card with its unit's
// icon and a number that can be counted down, card after card. Offered to the battle; nothing opens it yet.
//   grid.Init(army);            // army[i][j]: cell i + 3 * j; an empty cell holds none
//   grid.DoReduce(army);        // each card counts its number down to 0, 100 ms after the one before
//   grid.Close();               // the closing overlay comes in
// The page has nine cells: a pawn whose cell would lie beyond the ninth is left out (with a warning), and
// a card whose number text is not a whole number is not counted down (with a warning).
#pragma once

#include <memory>
#include <vector>

#include "battle/context/battle_pawn_data.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/task/task.h"
#include "ui/shell/ui_base.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

/// An army on the grid: [i][j], a missing pawn for an empty cell.
using BattleArmyGrid = std::vector<std::vector<std::shared_ptr<BattlePawnData>>>;

class UIBattleCard : public engine::Component {
public:
    static constexpr float kCountSeconds = 0.5f;

    UIBattleCard() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Image> cardImage;
    engine::Ref<engine::Text> cardText;
    std::shared_ptr<BattlePawnData> data;
    /// 0 skips the count-down (set by the page's layout).
    int num = 0;

    /// The unit's icon at its stage, and the pawn kept.
    void Init(std::shared_ptr<BattlePawnData> pawn);
    /// Keeps `pawn`; unless `num` is 0, counts the number in the text down to 0 over 0.5 s.
    void SetNum(std::shared_ptr<BattlePawnData> pawn);
    /// A short pop of the card and its icon drawn again.
    void Refresh();
    /// The icon name of a pawn ("footman_2").
    static std::string IconName(const BattlePawnData& pawn);

protected:
    void OnDestroy() override;
};

class UIBattleGrid : public UIBase {
public:
    static constexpr const char* kPageName = "UIBattleGrid";
    static constexpr int kCells = 9;
    static constexpr int kReduceStepMs = 100;

    std::optional<engine::Template> cardTemplate, gridTemplate;
    /// The card of each cell of the army shown, or none.
    std::vector<std::vector<engine::Ref<UIBattleCard>>> battleCard;
    engine::Ref<engine::Transform> gridTransform, cardTransform, closeTransform;

    /// Shows `army`, replacing every card shown before.
    void Init(const BattleArmyGrid& army);
    /// The world position of cell i + 3 j (the origin for a cell the page does not have).
    engine::Vec3 GetGridPos(int i, int j) const;
    /// Counts the cards down one after another (started, not awaited).
    void DoReduce(std::shared_ptr<const BattleArmyGrid> army);
    /// Brings in the closing overlay (from 1.2 times its size and transparent, over 0.2 s).
    void Close();

    /// The count-down of DoReduce, awaitable (for tests and callers that wait).
    engine::Task<> Reduce(std::shared_ptr<const BattleArmyGrid> army);

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// The page's template, with its card and cell templates.
void BuildUIBattleGrid(engine::GameObject& root);
void BuildUIBattleCard(engine::GameObject& root);
void BuildUIBattleGridCell(engine::GameObject& root);
