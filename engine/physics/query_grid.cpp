#include "engine/physics/query_grid.h"

#include "engine/physics/reserve_doubling.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {
// Which list a slot points into: the cells, the big items or the items inserted since the build.
constexpr uint32_t kOversizeBit = 1u << 30;
constexpr uint32_t kExtraBit = 1u << 31;
constexpr uint32_t kIndexMask = kOversizeBit - 1;
// The grid never has more cells than this many per item (plus a floor): far-flung items make the cells
// coarser instead of the grid huge.
constexpr size_t kCellsPerItem = 4;
constexpr size_t kMinCells = 256;

int Clamp(float v, int count) {
    if (!(v >= 0)) return 0;  // also NaN
    if (v >= static_cast<float>(count - 1)) return count - 1;
    return static_cast<int>(v);
}
}  // namespace

void QueryGrid::Clear() {
    staged_.clear();
    stagedSlot_.clear();
    items_.clear();
    oversize_.clear();
    extra_.clear();
    start_.assign(1, 0);
    cols_ = rows_ = 0;
    reach_ = 0;
    changes_ = 0;
}

int QueryGrid::ColumnOf(float x) const { return Clamp(std::floor((x - originX_) * invCell_), cols_); }
int QueryGrid::RowOf(float y) const { return Clamp(std::floor((y - originY_) * invCell_), rows_); }

void QueryGrid::Build() {
    oversize_.clear();
    extra_.clear();
    items_.clear();
    changes_ = 0;
    reach_ = 0;
    ReserveDoubling(stagedSlot_, staged_.size());
    stagedSlot_.assign(staged_.size(), kNoSlot);
    ReserveDoubling(cellOf_, staged_.size());
    cellOf_.assign(staged_.size(), kNoSlot);

    // Pass 1: the extent of the small items' centres; big ones go aside.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    size_t small = 0;
    for (size_t i = 0; i < staged_.size(); ++i) {
        Item& it = staged_[i];
        float hx = 0.5f * (it.maxX - it.minX), hy = 0.5f * (it.maxY - it.minY);
        float cx = it.minX + hx, cy = it.minY + hy;
        if (!(hx <= kMaxHalfExtent && hy <= kMaxHalfExtent) || !std::isfinite(cx) || !std::isfinite(cy)) {
            stagedSlot_[i] = kOversizeBit | static_cast<uint32_t>(oversize_.size());
            oversize_.push_back(it);
            continue;
        }
        reach_ = std::max(reach_, std::max(hx, hy));
        x0 = std::min(x0, cx), x1 = std::max(x1, cx);
        y0 = std::min(y0, cy), y1 = std::max(y1, cy);
        cellOf_[i] = 0;
        ++small;
    }
    if (small == 0) {
        cols_ = rows_ = 0;
        start_.assign(1, 0);
        return;
    }
    // About two items a cell: a crowd gets fine cells, so a small box reads few items beside its own.
    double area = std::max(static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0), 1e-6);
    float cell = static_cast<float>(std::clamp(std::sqrt(area * 2 / static_cast<double>(small)),
                                               static_cast<double>(kMinCellSize), static_cast<double>(kCellSize)));
    size_t maxCells = std::max(kMinCells, small * kCellsPerItem);
    auto count = [&](float extent) { return std::floor(static_cast<double>(extent) / cell) + 1; };
    while (count(x1 - x0) * count(y1 - y0) > static_cast<double>(maxCells)) cell *= 2;
    invCell_ = 1 / cell;
    cols_ = static_cast<int>(count(x1 - x0));
    rows_ = static_cast<int>(count(y1 - y0));
    originX_ = x0;
    originY_ = y0;
    endX_ = x0 + cols_ * cell;
    endY_ = y0 + rows_ * cell;
    size_t cells = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);
    ReserveDoubling(start_, cells + 1);
    start_.assign(cells + 1, 0);

    // Pass 2: count per cell (into start_[c + 1]), then the running sums.
    for (size_t i = 0; i < staged_.size(); ++i) {
        if (cellOf_[i] == kNoSlot) continue;
        const Item& it = staged_[i];
        float cx = 0.5f * (it.minX + it.maxX), cy = 0.5f * (it.minY + it.maxY);
        uint32_t c = static_cast<uint32_t>(RowOf(cy)) * static_cast<uint32_t>(cols_) + static_cast<uint32_t>(ColumnOf(cx));
        cellOf_[i] = c;
        ++start_[c + 1];
    }
    for (size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
    items_.resize(start_[cells]);

    // Pass 3: place them, in the order they were added within each cell.
    ReserveDoubling(cursor_, cells);
    cursor_.assign(start_.begin(), start_.end() - 1);
    for (size_t i = 0; i < staged_.size(); ++i) {
        if (cellOf_[i] == kNoSlot) continue;
        uint32_t at = cursor_[cellOf_[i]]++;
        items_[at] = staged_[i];
        stagedSlot_[i] = at;
    }
}

uint32_t QueryGrid::Insert(const Item& item) {
    ++changes_;
    extra_.push_back(item);
    return kExtraBit | static_cast<uint32_t>(extra_.size() - 1);
}

void QueryGrid::Remove(uint32_t slot) {
    if (slot == kNoSlot) return;
    uint32_t index = slot & kIndexMask;
    std::vector<Item>* list = (slot & kExtraBit) ? &extra_ : (slot & kOversizeBit) ? &oversize_ : &items_;
    if (index >= list->size()) return;
    (*list)[index].collider = nullptr;
    ++changes_;
}

}  // namespace engine::detail
