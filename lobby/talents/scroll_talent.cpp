/*
 * Feeds a recycling list with talent rows: the list calls back for the number of cells, their
 * height and the cell for a data index, and each cell is filled from the copy kept in dataList.
 * Init stores that copy before it sets the delegate and reloads, because the callbacks read it.
 * While scroller is unset, the calls meant for the list are skipped.
 */
#include "lobby/talents/scroll_talent.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "lobby/talents/scroll_talent_slot_view.h"

void ScrollTalent::Init(const std::vector<TalentCellData>& rows) {
    dataList = rows;
    if (engine::RecyclingList* list = scroller.get()) {
        list->SetDelegate(this);
        list->ReloadData();
    }
}

void ScrollTalent::Refresh() {
    if (engine::RecyclingList* list = scroller.get()) list->RefreshActiveCellViews();
}

void ScrollTalent::JumpToIndex(int index) {
    if (engine::RecyclingList* list = scroller.get()) list->JumpToDataIndex(index, 0.05f, 0, true);
}

int ScrollTalent::GetNumberOfCells(engine::RecyclingList&) { return static_cast<int>(dataList.size()); }

float ScrollTalent::GetCellViewSize(engine::RecyclingList&, int) { return kRowHeight; }

engine::RecyclingListCell* ScrollTalent::GetCellView(engine::RecyclingList& list, int dataIndex, int) {
    const engine::Template* templ = engine::Templates::Find(kRowTemplate);
    if (!templ) {
        engine::Log::Error("no template '{}': the talent list shows no rows", kRowTemplate);
        return nullptr;
    }
    auto* row = dynamic_cast<ScrollTalentSlotView*>(list.GetCellView(*templ));
    if (!row) return nullptr;
    // A recycled row still carries its former name, so it is renamed for the index it now shows.
    row->gameObject().SetName(kRowPrefix + std::to_string(dataIndex));
    if (dataIndex >= 0 && dataIndex < static_cast<int>(dataList.size()))
        row->SetData(dataList[static_cast<size_t>(dataIndex)]);
    return row;
}
