// The talent list: the data source of a recycling scroll list of the talent rows, the last talent first.
//   scroll.Init(rows);          // copies the rows, becomes the list's delegate and reloads it
//   scroll.JumpToIndex(990);    // at once, that row at 5 % of the view from its top
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/recycling_list.h"
#include "lobby/talents/talent_events.h"

class ScrollTalent : public engine::Component, public engine::IRecyclingListDelegate {
public:
    /// The row template's address.
    static constexpr const char* kRowTemplate = "TalentRow";
    /// A row is named this prefix + its data index.
    static constexpr const char* kRowPrefix = "TalentRow_";
    /// Every row's height.
    static constexpr float kRowHeight = 400;

    ScrollTalent() { wantsFrameCalls_ = false; }

    std::vector<TalentCellData> dataList;
    engine::Ref<engine::RecyclingList> scroller;

    void Init(const std::vector<TalentCellData>& rows);
    /// Redraws the visible rows.
    void Refresh();
    /// Jumps at once so that row `index` lies at 5 % of the view from its top edge.
    void JumpToIndex(int index);

    int GetNumberOfCells(engine::RecyclingList& list) override;
    float GetCellViewSize(engine::RecyclingList& list, int dataIndex) override;
    engine::RecyclingListCell* GetCellView(engine::RecyclingList& list, int dataIndex, int cellIndex) override;
};
