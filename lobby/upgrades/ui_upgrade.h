// The upgrade page, a home page: the base level (both levels added up) on a bar between the icons of its
// band's rank and the next, and one card each for attack and health with its level (or MAX at the cap),
// its value and gain, and its upgrade button with the price and a red dot while a step is open.
#pragma once

#include "engine/core/game_object.h"
#include "lobby/upgrades/upgrade_events.h"
#include "ui/shell/ui_base.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class SlicedBar;

class UIUpgrade : public UIBase {
public:
    /// The effect a step plays over the bar.
    static constexpr const char* kUpgradeVfx = "vfx_upgrade";

    UIUpgrade() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Text> level;
    engine::Ref<SlicedBar> bar;
    engine::Ref<engine::Image> rank, nextRank;
    engine::Ref<engine::Transform> vfxPos;
    engine::Ref<engine::Text> atkLevel, atkAdd, atkCost, hpLevel, hpAdd, hpCost, attack, hp;
    engine::Ref<engine::GameObject> AtkRedDot, HpRedDot, atkCostTransform, hpCostTransform;
    /// The cap the player's rank sets ("Levels go up to 10 at your rank").
    engine::Ref<engine::Text> textCap;

    void OnRefresh(UpgradeRefreshArgs* args);
    /// Plays the upgrade effect at vfxPos.
    void OnUpVFX(UpgradeRefreshArgs* args);
    void OnUpgradeAtk();
    void OnUpgradeHp();

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// Builds the page's template into `root`.
void BuildUIUpgrade(engine::GameObject& root);
