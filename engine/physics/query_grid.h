// Inside of the 2D physics module: a hashed grid of compact collider records for overlap queries and trigger
// tests. Rebuilt in one pass (a counting sort into buckets) whenever placements changed, then read many times:
// a crowd's 600 queries walk contiguous memory instead of a tree.
//   grid.Clear(); for (...) grid.Add(item); grid.Build();
//   grid.Visit(minX, minY, maxX, maxY, [](const QueryGrid::Item& it) { ...; return true; });
// Each item is stored once, in the cell of its centre; a visit widens its box by the largest half-size stored,
// and big items sit in a list every visit reads. A visit sees each item at most once, and also items that only
// lie near the box: callers test them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Collider2D;
namespace detail {

class QueryGrid {
public:
    static constexpr float kCellSize = 1.0f;
    /// Items whose half width or height is larger than this go to the list every visit reads.
    static constexpr float kMaxHalfExtent = 2.0f;
    /// Boxes covering more cells than this read every item instead.
    static constexpr int kMaxVisitCells = 64;

    struct Item {
        float minX, minY, maxX, maxY;  // world bounds
        float cx, cy, r;               // the circle, when the collider is one circle (r < 0 otherwise)
        uint32_t category;             // the collider's own category bits, 0 when they follow its layer
        bool trigger;
        Collider2D* collider;
    };

    void Clear() { staged_.clear(); }
    void Add(const Item& item) { staged_.push_back(item); }
    /// Sorts the added items into buckets.
    void Build();
    size_t size() const { return staged_.size(); }

    /// Calls `f(item)` for every item that may overlap the box, until `f` returns false.
    template <class F>
    void Visit(float minX, float minY, float maxX, float maxY, F&& f) const {
        for (const Item& it : oversize_)
            if (!f(it)) return;
        if (items_.empty()) return;
        int x0 = Cell(minX - reach_), x1 = Cell(maxX + reach_), y0 = Cell(minY - reach_), y1 = Cell(maxY + reach_);
        int64_t cells = int64_t(x1 - x0 + 1) * int64_t(y1 - y0 + 1);
        if (cells > int64_t(kMaxVisitCells)) {  // a big box: every item once is as cheap
            for (const Item& it : items_)
                if (!f(it)) return;
            return;
        }
        // Two cells of the box may share a bucket: read each bucket once.
        std::array<uint32_t, kMaxVisitCells> seen;
        int seenCount = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                uint32_t b = Bucket(x, y);
                bool again = false;
                for (int k = 0; k < seenCount && !again; ++k) again = seen[k] == b;
                if (again) continue;
                seen[seenCount++] = b;
                for (uint32_t i = start_[b], e = start_[b + 1]; i < e; ++i)
                    if (!f(items_[i])) return;
            }
    }

private:
    static int Cell(float v);
    uint32_t Bucket(int x, int y) const {
        return (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u) & mask_;
    }

    std::vector<Item> staged_;      // as added
    std::vector<Item> items_;       // the small ones, grouped by bucket
    std::vector<uint32_t> start_;   // bucket b holds items_[start_[b], start_[b + 1])
    std::vector<uint32_t> cursor_;  // scratch of Build, kept to avoid allocating each time
    std::vector<uint32_t> bucketOf_;
    std::vector<Item> oversize_;
    float reach_ = 0;  // the largest half-size among items_
    uint32_t mask_ = 0;
};

}  // namespace detail
}  // namespace engine
