#include "engine/physics/query_grid.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

int QueryGrid::Cell(float v) {
    // Far-away or broken coordinates all land in the end cells rather than overflowing.
    float c = std::clamp(std::floor(v / kCellSize), -1e9f, 1e9f);
    return std::isnan(c) ? 0 : static_cast<int>(c);
}

void QueryGrid::Build() {
    oversize_.clear();
    items_.clear();
    reach_ = 0;
    size_t buckets = 64;
    while (buckets < staged_.size() * 2) buckets *= 2;
    mask_ = static_cast<uint32_t>(buckets - 1);
    start_.assign(buckets + 1, 0);
    bucketOf_.assign(staged_.size(), UINT32_MAX);

    // Pass 1: count per bucket (into start_[b + 1]); big items go aside.
    for (size_t i = 0; i < staged_.size(); ++i) {
        const Item& it = staged_[i];
        float hx = 0.5f * (it.maxX - it.minX), hy = 0.5f * (it.maxY - it.minY);
        if (!(hx <= kMaxHalfExtent && hy <= kMaxHalfExtent)) {
            oversize_.push_back(it);
            continue;
        }
        reach_ = std::max(reach_, std::max(hx, hy));
        uint32_t b = Bucket(Cell(it.minX + hx), Cell(it.minY + hy));
        bucketOf_[i] = b;
        ++start_[b + 1];
    }
    for (size_t b = 0; b < buckets; ++b) start_[b + 1] += start_[b];
    items_.resize(start_[buckets]);

    // Pass 2: place them.
    cursor_.assign(start_.begin(), start_.end() - 1);
    for (size_t i = 0; i < staged_.size(); ++i)
        if (bucketOf_[i] != UINT32_MAX) items_[cursor_[bucketOf_[i]]++] = staged_[i];
}

}  // namespace engine::detail
