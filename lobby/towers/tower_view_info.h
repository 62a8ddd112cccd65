// The detail of one tower card over the tower page: its icon, name, level, rarity, speed, and its experience
// bar with the upgrade button once the experience of the current level is there.
#pragma once

#include <memory>
#include <string>

#include "core/data/unit_args.h"
#include "core/save/user_unit.h"
#include "engine/core/game_object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class SlicedBar;

class TowerViewInfo : public engine::Component {
public:
    TowerViewInfo() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> textLevel, textName;
    engine::Ref<engine::GameObject> objBtnUpgrade;
    /// Left as they are: the view does not fill them.
    engine::Ref<engine::Text> atkText, hpText, atkAddText, hpAddText;
    engine::Ref<engine::Text> rarityText, spdText;
    engine::Ref<SlicedBar> bar;
    engine::Ref<engine::Text> textExp;
    /// The unit shown (null for a row not owned).
    std::shared_ptr<UserUnit> unitData;

    void OnShow();
    void OnHide();
    void Init() {}
    void OnChange() {}
    /// Shows the view; with an owned unit it shows that unit.
    void OnRefresh(const std::shared_ptr<UnitArgs>& unitArgs, const std::shared_ptr<UserUnit>& unitData);
    /// One level of the shown unit for its experience (TowerSystem::OnUpgradeCard).
    void OnUpgrade();
    /// Hides the view.
    void OnClose();

    /// The speed text of an attack interval: 1 / interval, whole numbers without decimals ("2", "2.5").
    static std::string SpeedText(float attackSpeed);
};

/// Builds the view into `root` (a full-page child of the tower page, hidden).
void BuildTowerViewInfo(engine::GameObject& root);
