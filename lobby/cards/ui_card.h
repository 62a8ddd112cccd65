// The card page, a home page: the team (one slot per entry of the save's selection) over a scrolling list of
// every player card in a fixed order, and the detail that opens over them when a card is tapped. The page
// shows what the card service raises and passes its taps on to it.
//   CardSystem::Instance()->Open();        // the page slides in and hears the list (EVENT_UNITCARD_OPEN)
// The order: footman, bowman, acolyte (a new save's team), spearman, elf archer, goblin bomber, night elf
// first, in that order; every other card after them by rarity (common first), then race, then its place in
// GrowthFormula::UnlockNames (a card missing there counts as -1). Equip mode begins with the detail's Equip:
// the team slots pulse over a shade, a tap on one puts the selected card there (saved), and the list is
// rebuilt, which ends the mode; a tap on the shade ends it too. The list is rebuilt from scratch at every list
// event, scrolled to its top (the tutorial points at its first row).
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "lobby/cards/card_events.h"
#include "meta/time/coroutine_timer.h"
#include "ui/shell/ui_base.h"

namespace engine {
class CanvasGroup;
class ScrollRect;
class ContentSizeFitter;
class LayoutGroup;
class Text;
}  // namespace engine
class CardViewInfo;

class UICard : public UIBase {
public:
    /// The fixed head of the list, in its order.
    static const std::vector<std::string>& FixedOrder();
    /// Names of the list's parts below the page (the tutorial points at them).
    static constexpr const char* kContainerCommonPath = "Scroll/Viewport/Content/ContainerCommon";
    /// A list cell is named this prefix and its unit ("Card_footman").
    static constexpr const char* kCellPrefix = "Card_";

    UICard() { wantsFrameCalls_ = false; }

    std::string templateCard;
    engine::Ref<engine::Transform> containerCommon;
    engine::Ref<engine::Transform> containerRare;
    engine::Ref<engine::Transform> containerEpic;
    engine::Ref<engine::Transform> containerLegendary;
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Transform> containerSelect;
    engine::Ref<CardViewInfo> cardViewInfo;
    engine::Ref<engine::ContentSizeFitter> contentSizeFitter;
    engine::Ref<engine::LayoutGroup> layoutGroup;
    engine::Ref<engine::GameObject> mask;
    /// The equip mode's hint over the shade.
    engine::Ref<engine::Text> textEquipHint;
    /// The list's and the team's groups: what lies under the detail or the shade takes no taps.
    engine::Ref<engine::CanvasGroup> listGroup;
    engine::Ref<engine::CanvasGroup> teamGroup;
    /// The list's scroller: a rebuilt list starts at its top, where its first cards are.
    engine::Ref<engine::ScrollRect> scrollRect;

    float rebuildDelay = 0.1f;

    /// The list: every cell in the page's order into the common container, the team slots from the save.
    void OpenUnit(CardListArgs* args);
    void OnSelectCard(CardSelectArgs* args);
    void OnRefreshInfo(CardSelectArgs* args);
    /// Equip mode on (the shade and the slots' pulse) or off.
    void OnCardEquip(CardListArgs* args);
    void OnOpenUnit();
    void OnOpenTower();
    /// The base close, then the footer shows.
    void CloseUI() override;

    /// A sorted copy of `list` (see the top of the file).
    static std::vector<CardSlotInfo> SortUnits(const std::vector<CardSlotInfo>& list);
    /// One cell per entry under `container`, in order.
    void CreateCards(const std::vector<CardSlotInfo>& list, engine::Transform* container);
    /// Destroys the cells of the four containers.
    void CloseUnitContainer();
    /// Lays the page out at once.
    void ForceRebuild();
    /// The first record of `unitName` in `list`, or a new {exp 0, level 1, stage 1}.
    static UserUnit FindUnitData(const std::string& unitName, const std::vector<std::shared_ptr<UserUnit>>& list);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetCovered(bool list, bool team);
    CoroutineTimer::Handle rebuild_;
};

/// Builds the page's template into `root`.
void BuildUICard(engine::GameObject& root);
