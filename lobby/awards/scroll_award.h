// The award page's list: the data source of a recycling scroll list of the rank rows, the highest rank at
// the top.
//   scroll.Init(rows);          // copies the rows, becomes the list's delegate and reloads it at the top
//   scroll.JumpToIndex(8);      // eases there over 0.7 s, half a row above that row in view
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/recycling_list.h"
#include "lobby/awards/award_rank_info.h"

class ScrollAward : public engine::Component, public engine::IRecyclingListDelegate {
public:
    /// The row template's address.
    static constexpr const char* kRowTemplate = "AwardRow";
    /// A row is named this prefix + its data index.
    static constexpr const char* kRowPrefix = "AwardRow_";
    /// Every row's height.
    static constexpr float kRowHeight = 640;

    ScrollAward() { wantsFrameCalls_ = false; }

    std::vector<AwardRankInfo> dataList;
    engine::Ref<engine::RecyclingList> scroller;
    const char* slotViewTemplate = kRowTemplate;

    void Init(const std::vector<AwardRankInfo>& rows);
    void Refresh();
    void JumpToIndex(int jumpDataIndex);

    int GetNumberOfCells(engine::RecyclingList& list) override;
    float GetCellViewSize(engine::RecyclingList& list, int dataIndex) override;
    engine::RecyclingListCell* GetCellView(engine::RecyclingList& list, int dataIndex, int cellIndex) override;

protected:
    void Start() override;
};
