// One row of the talent list: a talent's number, icon and description, and its state. Bought rows show the
// filled track and a tick; the next one its buy button with the cost (a red dot when the coins are more than
// the cost, a grey cover otherwise); rows ahead lie under a dim cover with a lock. A tap on the buy button
// buys the next talent.
#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/recycling_list.h"
#include "lobby/talents/talent_events.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ScrollTalentSlotView : public engine::RecyclingListCell {
public:
    /// The row's states, as RefreshView shows them.
    enum class State { Ahead, Bought, Next };

    ScrollTalentSlotView() { wantsFrameCalls_ = false; }

    TalentCellData data;
    engine::Ref<engine::GameObject> bar, basebar, red, off, btnUnlock, btn, tick, main, bg, unlock_bg, off_bg,
        off_unlock_bg;
    engine::Ref<engine::Text> unlockCoin, text, id;
    engine::Ref<engine::Image> imgIcon, idBg;
    /// The talent index shown.
    int groupLevel = 0;

    /// Shows the talent of `data.slotID`.
    void SetData(const TalentCellData& data);
    /// Redraws the row from the save and the coins.
    void RefreshView();
    void RefreshCellView() override { RefreshView(); }
    /// The buy button: buys the next talent.
    void OnClick();

    /// The state of talent `index` when `talentLevel` talents are bought.
    static State StateOf(int index, int talentLevel);
    /// The talent's description as the row shows it.
    static std::string Description(int index);
    /// The icon of talent `index`: the unit of an unlock talent, else the type's icon.
    static std::string IconName(int index);
};

/// Builds a row's template into `root`.
void BuildScrollTalentSlotView(engine::GameObject& root);
