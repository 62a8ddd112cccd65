#include "battle/field/pawn_index.h"

#include <algorithm>
#include <cmath>

#include "battle/units/pawn_unit.h"
#include "engine/core/transform.h"

namespace {
// Pawns pushed far off the field must not blow the grid up: positions are clamped into this box for the
// cells (their own positions stay exact).
constexpr float kLimit = 64;

// The most cells the clamped box can take: room for them at the first rebuild, so a fight that spreads never
// allocates for its cells.
constexpr size_t kMaxCells = static_cast<size_t>(2 * kLimit / PawnIndex::kCellSize + 1) *
                             static_cast<size_t>(2 * kLimit / PawnIndex::kCellSize + 1);
}  // namespace

int PawnIndex::ColUnclamped(float x) const {
    float c = std::floor((std::clamp(x, -kLimit, kLimit) - originX_) / kCellSize);
    return std::isnan(c) ? 0 : static_cast<int>(c);
}
int PawnIndex::RowUnclamped(float y) const {
    float c = std::floor((std::clamp(y, -kLimit, kLimit) - originY_) / kCellSize);
    return std::isnan(c) ? 0 : static_cast<int>(c);
}
int PawnIndex::Col(float x) const { return std::clamp(ColUnclamped(x), 0, cols_ - 1); }
int PawnIndex::Row(float y) const { return std::clamp(RowUnclamped(y), 0, rows_ - 1); }

void PawnIndex::Rebuild(const std::vector<engine::Ref<PawnUnit>>& list) {
    list_ = &list;
    staged_.clear();
    entries_.clear();
    float x0 = kLimit, y0 = kLimit, x1 = -kLimit, y1 = -kLimit;
    for (size_t i = 0; i < list.size(); ++i) {
        PawnUnit* p = list[i].get();
        if (!p) continue;
        engine::Vec3 pos = p->transform().position();
        staged_.push_back({pos.x, pos.y, pos.z, static_cast<uint32_t>(i)});
        float cx = std::clamp(pos.x, -kLimit, kLimit), cy = std::clamp(pos.y, -kLimit, kLimit);
        if (std::isnan(cx) || std::isnan(cy)) continue;
        x0 = std::min(x0, cx), x1 = std::max(x1, cx);
        y0 = std::min(y0, cy), y1 = std::max(y1, cy);
    }
    if (staged_.empty()) {
        cols_ = rows_ = 0;
        return;
    }
    if (x0 > x1) x0 = x1 = y0 = y1 = 0;  // only NaN positions
    originX_ = x0;
    originY_ = y0;
    cols_ = static_cast<int>(std::floor((x1 - x0) / kCellSize)) + 1;
    rows_ = static_cast<int>(std::floor((y1 - y0) / kCellSize)) + 1;
    size_t cells = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);
    if (start_.capacity() < kMaxCells + 1) {
        start_.reserve(kMaxCells + 1);
        cursor_.reserve(kMaxCells);
    }
    start_.assign(cells + 1, 0);
    cellOf_.resize(staged_.size());
    for (size_t i = 0; i < staged_.size(); ++i) {
        uint32_t c = static_cast<uint32_t>(Row(staged_[i].y)) * static_cast<uint32_t>(cols_) +
                     static_cast<uint32_t>(Col(staged_[i].x));
        cellOf_[i] = c;
        ++start_[c + 1];
    }
    for (size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
    entries_.resize(staged_.size());
    cursor_.assign(start_.begin(), start_.end() - 1);
    for (size_t i = 0; i < staged_.size(); ++i) entries_[cursor_[cellOf_[i]]++] = staged_[i];
}
