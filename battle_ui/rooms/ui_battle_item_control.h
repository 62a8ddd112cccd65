// The relic bar and the special-room panels of the battle screen. The bar is a row of icons, one per relic
// the run holds; a relic gained during the run flies in from where it was won; tapping an icon opens the
// description bubble under it (tapping it again, or the screen around it, closes the bubble). A special
// room's panel slides up from below with its buttons and slides away when the battle closes the room.
//   control.Init();                                       // a battle's data is ready: the bar from the run
//   control.AddItem(chestWorldPos, item);                 // a relic gained
//   control.ShowMerchant(item, actions, texts, isAllow);  // a special room's offer
//   control.Close();                                      // the room's offer is answered
// Timings: a gained icon starts at the gain's screen point at scale 2, waits 0.5 s, then reaches its slot
// at scale 1 after 0.8 s more; a panel slides in over 0.5 s and out over 0.2 s.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/battle_item_data.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine
class UIBattleSpecialSelect;
class UIBattleItemInfo;

class UIBattleItemControl : public engine::Component {
public:
    /// The frame's anchored y when hidden and when shown.
    static constexpr float kHiddenY = -700, kShownY = 0;
    static constexpr float kShowSeconds = 0.5f, kCloseSeconds = 0.2f;
    static constexpr float kGainedScale = 2, kGainedWaitSeconds = 0.5f, kGainedFlySeconds = 0.8f;

    engine::Ref<engine::RectTransform> select;
    engine::Ref<engine::RectTransform> contorl;
    engine::Ref<UIBattleSpecialSelect> selectShop, selectThief, selectSpring, selectSacrifice;
    engine::Ref<engine::RectTransform> itemListTransform;
    /// Address of the icon template (a UIBattleItem).
    std::string itemTemplate;
    engine::Ref<engine::GameObject> infoTransform;
    engine::Ref<engine::GameObject> infoMask;
    engine::Ref<UIBattleItemInfo> itemInfo;
    bool isShowInfo = false;
    std::shared_ptr<const BattleItemArgs> selectItem;

    UIBattleItemControl() { wantsFrameCalls_ = false; }

    /// A battle's data is ready: panels and bubble hidden, the bar rebuilt from the run.
    void Init();
    /// Rebuilds the bar from the run's relics (and hides the thief's panel).
    void Refresh();
    /// A gained relic flies from the screen point of `worldPos` into the bar.
    void AddItem(engine::Vec3 worldPos, std::shared_ptr<const BattleItemArgs> item);
    void ShowSpring(const std::vector<std::function<void()>>& listAction, const std::vector<std::string>& listOptions,
                    bool isAllow);
    void ShowSacrifice(std::shared_ptr<const BattleItemArgs> item, const std::vector<std::function<void()>>& listAction,
                       const std::vector<std::string>& listOptions);
    void ShowThief(const std::vector<std::function<void()>>& listAction, std::shared_ptr<const BattleItemArgs> item);
    void ShowMerchant(std::shared_ptr<const BattleItemArgs> item, const std::vector<std::function<void()>>& listAction,
                      const std::vector<std::string>& listOptions, bool isAllow);
    /// Slides the panels out; hides them when done.
    void Close();
    /// An icon was tapped: opens its description, or closes it when it is the one open.
    void OnClickItem(engine::Transform& icon);
    /// Closes the description bubble.
    void SelectMask();

    /// The icons of the bar, in order.
    std::vector<engine::GameObject*> Icons() const;

private:
    engine::CanvasGroup& SelectGroup();
    /// The shared steps of the four panels: `panel` shown, the others hidden, `setUp` run, the slide in.
    void ShowPanel(UIBattleSpecialSelect* panel, bool fromZero,
                   const std::function<void(UIBattleSpecialSelect&)>& setUp);
    engine::GameObject* MakeIcon(std::shared_ptr<const BattleItemArgs> item);
};

/// The layout: the relic bar under the top bar, the description bubble with its mask, and the frame with the
/// four panels near the bottom of the screen.
void BuildUIBattleItemControl(engine::GameObject& root);
