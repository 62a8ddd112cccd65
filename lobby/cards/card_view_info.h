// The card detail, over the card list: the card with its stars, name, level, race, kind and text, the unit
// at each of its stages, the experience bar, the stats of this level with the next level's gain, and the
// controls: Upgrade with its cost (shown below the maximum level), Equip (for a card not in the team), the
// lock with its unlock level, the max-level mark, and a close button.
//   view.OnRefresh(args.cardInfoArgs);    // what the card service raised for the selected card
// Stats, children of detail_container: 0 health and 1 attack with their next-level gains, 3 attack speed as
// 10 / attackSpeed, 4 move speed x 10, 5 range x 10, each cut to a whole number; child 2 is not used. A tap
// on Upgrade while the last level-up still shows its effect (levelUpSeconds) is not a second level-up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "lobby/cards/card_events.h"
#include "meta/time/coroutine_timer.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class SlicedBar;

class CardViewInfo : public engine::Component {
public:
    /// Children of a stage cell, of a stat cell and of the upgrade control, by name.
    static constexpr const char* kStageIcon = "Icon";
    static constexpr const char* kStageStars = "Stars";
    static constexpr const char* kDetailValue = "Value";
    static constexpr const char* kDetailAdd = "Add";
    static constexpr const char* kUpgradeButton = "BtnUpgrade";
    static constexpr const char* kUpgradeEnough = "Enough";
    static constexpr const char* kUpgradeShort = "Short";

    CardViewInfo() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Image> card_bg;
    engine::Ref<engine::Image> card_icon;
    engine::Ref<engine::Transform> card_star_container;
    engine::Ref<engine::Text> info_name;
    engine::Ref<engine::Text> info_level;
    engine::Ref<engine::GameObject> obj_level_up;
    engine::Ref<engine::Text> info_race;
    engine::Ref<engine::Text> info_type;
    engine::Ref<engine::Text> info_desc;
    engine::Ref<engine::GameObject> stage_type;
    engine::Ref<engine::Text> stage_text;
    engine::Ref<engine::Transform> stage_container;
    engine::Ref<engine::Transform> detail_container;
    engine::Ref<engine::Transform> skill_container;
    engine::Ref<engine::Text> up_cost;
    engine::Ref<SlicedBar> evolve_bar;
    engine::Ref<engine::Text> evolve_bar_text;
    engine::Ref<engine::GameObject> objBtn;
    engine::Ref<engine::GameObject> objLock;
    engine::Ref<engine::GameObject> objMaxLevel;
    engine::Ref<engine::GameObject> objEvolve;
    engine::Ref<engine::GameObject> objUpgrade;
    engine::Ref<engine::GameObject> objEquip;
    /// The line of a card that is in the team (where Equip would be).
    engine::Ref<engine::GameObject> objEquipped;
    /// The lock's text.
    engine::Ref<engine::Text> textLock;

    float levelUpSeconds = 1.5f;

    /// Shows the detail of `a` (see the top of the file).
    void OnRefresh(const CardInfoArgs& a);
    /// Hides the view, then refreshes the card list.
    void OnHide();
    /// One level for coins; on success the level-up effect and sound, for levelUpSeconds.
    void OnUpgrade();
    void HideLevelUp();
    /// Does nothing (no control evolves a card).
    void OnEvolve() {}
    /// Hides the view and starts equip mode.
    void OnEquip();
    /// True while the level-up effect shows.
    bool IsLevelUpShown() const;

    /// Child i of `container` shown exactly when i < `star`.
    static void SetStar(engine::Transform* container, int star);
    /// The stage cell: its icon the unit at `star` stages, its stars `star`.
    static void SetStage(engine::Transform& stage, const std::string& unitName, int star, bool isCurrent);
    /// The stat cell: its value cut to a whole number, its gain shown when above 0.
    static void SetDetail(engine::Transform& detail, float value, float addValue);

protected:
    void OnDestroy() override;

private:
    CoroutineTimer::Handle hideLevelUp_;
};

/// Builds the detail into `root` (it fills its parent) and gives its view.
CardViewInfo& BuildCardViewInfo(engine::GameObject& root);
