/*
 * Feeds the award rows to a recycling list that asks for their count, height and views through the
 * delegate methods. Init stores the rows and triggers the first load; Refresh redraws only the
 * active views, so a new set of rows has to go through Init.
 */
#include "lobby/awards/scroll_award.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "lobby/awards/scroll_award_slot_view.h"

void ScrollAward::Start() {
    if (engine::RecyclingList* list = scroller.get()) {
        list->SetLookAheadBefore(1000);
        list->SetLookAheadAfter(1000);
    }
}

void ScrollAward::Init(const std::vector<AwardRankInfo>& rows) {
    dataList = rows;
    if (engine::RecyclingList* list = scroller.get()) {
        // The delegate is set before the reload, because the reload needs it to supply the rows.
        list->SetDelegate(this);
        list->ReloadData(0);
    }
}

void ScrollAward::Refresh() {
    if (engine::RecyclingList* list = scroller.get()) list->RefreshActiveCellViews();
}

void ScrollAward::JumpToIndex(int jumpDataIndex) {
    if (engine::RecyclingList* list = scroller.get())
        list->JumpToDataIndex(jumpDataIndex, 0, -0.5f, true, engine::RecyclingList::Tween::OutQuad, 0.7f);
}

int ScrollAward::GetNumberOfCells(engine::RecyclingList&) { return static_cast<int>(dataList.size()); }

float ScrollAward::GetCellViewSize(engine::RecyclingList&, int) { return kRowHeight; }

engine::RecyclingListCell* ScrollAward::GetCellView(engine::RecyclingList& list, int dataIndex, int) {
    const engine::Template* templ = engine::Templates::Find(slotViewTemplate);
    if (!templ) {
        engine::Log::Error("no template '{}': the award track shows no rows", slotViewTemplate);
        return nullptr;
    }
    auto* row = dynamic_cast<ScrollAwardSlotView*>(list.GetCellView(*templ));
    if (!row) return nullptr;
    // Views are reused, so the name is set anew each time: one that showed row 3 may return as
    // "AwardRow_8".
    row->gameObject().SetName(kRowPrefix + std::to_string(dataIndex));
    // An index outside the rows still returns the view, but gives it no new data.
    if (dataIndex >= 0 && dataIndex < static_cast<int>(dataList.size()))
        row->SetData(dataList[static_cast<size_t>(dataIndex)]);
    return row;
}
