// One card of the tower page: the unit's icon, name and level, or a lock when the player does not own it.
// A tap selects it (TowerSystem::OnSelectCard), which brings up its detail.
#pragma once

#include <memory>

#include "core/data/unit_args.h"
#include "core/save/user_unit.h"
#include "engine/core/game_object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class TowerCardView : public engine::Component {
public:
    /// The card template's address.
    static constexpr const char* kTemplate = "TowerCard";

    TowerCardView() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> textName, textLevel;
    engine::Ref<engine::GameObject> objLock;
    std::shared_ptr<UnitArgs> unitArgs;
    std::shared_ptr<UserUnit> unitData;

    /// Shows the row and its owned record (none when not owned).
    void Init(const std::shared_ptr<UnitArgs>& row, const std::shared_ptr<UserUnit>& owned);
    void OnClick();
};

/// Builds a card's template into `root`.
void BuildTowerCardView(engine::GameObject& root);
