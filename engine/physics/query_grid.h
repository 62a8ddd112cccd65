// Inside of the 2D physics module: a dense grid of compact collider records for overlap queries and trigger
// tests. Built in one pass (a counting sort into row-major cells) and then read many times: a crowd's 600
// queries walk contiguous memory instead of a tree.
//   grid.Clear(); for (...) grid.Add(item); grid.Build();
//   grid.Visit(minX, minY, maxX, maxY, [](const QueryGrid::Item& it) { ...; return true; });
//   uint32_t slot = grid.Insert(item);  grid.Remove(slot);   // small changes between two builds
// Each item is stored once, in the cell of its centre; a visit widens its box by the largest half-size stored
// and reads one contiguous run of items per row of cells, so its cost is the rows it spans plus the items it
// finds there, whatever the box's area. Big items and items inserted since the build sit in short lists every
// visit reads. A visit sees each live item at most once, and also items that only lie near the box: callers
// test them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Collider2D;
namespace detail {

class QueryGrid {
public:
    /// Side of a cell in world units: sized for about two items a cell between these two bounds, and coarser
    /// when the items spread so far that the grid would get too many cells.
    static constexpr float kMinCellSize = 0.25f;
    static constexpr float kCellSize = 1.0f;
    /// Items whose half width or height is larger than this go to the list every visit reads.
    static constexpr float kMaxHalfExtent = 2.0f;
    /// A slot that names no item.
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    struct Item {
        float minX, minY, maxX, maxY;  // world bounds
        float cx, cy, r;               // the circle, when the collider is one circle (r < 0 otherwise)
        uint32_t category;             // the collider's category bits (its layer bit unless set otherwise)
        bool trigger;
        Collider2D* collider;  // nullptr once removed
    };

    /// Forgets every item, built or staged.
    void Clear();
    /// Stages an item for the next Build.
    void Add(const Item& item) { staged_.push_back(item); }
    /// Sorts the staged items into cells; afterwards slotOf(i) names where the i-th staged item went.
    void Build();
    /// Where the i-th item staged before the last Build lives.
    uint32_t slotOf(size_t stagedIndex) const { return stagedSlot_[stagedIndex]; }
    /// Items staged for the last build, live or removed since, plus those inserted after it.
    size_t size() const { return staged_.size() + extra_.size(); }

    /// Adds one item after the build (read by every visit until the next build); returns its slot.
    uint32_t Insert(const Item& item);
    /// Takes the item in `slot` out (the visits skip it from now on). Unknown slots are ignored.
    void Remove(uint32_t slot);
    /// Items inserted or removed since the last build.
    size_t changesSinceBuild() const { return changes_; }

    /// Calls `f(item)` for every live item that may overlap the box, until `f` returns false.
    template <class F>
    void Visit(float minX, float minY, float maxX, float maxY, F&& f) const {
        for (const Item& it : oversize_)
            if (it.collider && !f(it)) return;
        for (const Item& it : extra_)
            if (it.collider && !f(it)) return;
        if (items_.empty()) return;
        // A box that misses the grid (or is NaN) reads no cell.
        if (!(maxX + reach_ >= originX_ && minX - reach_ <= endX_ && maxY + reach_ >= originY_ &&
              minY - reach_ <= endY_))
            return;
        int x0 = ColumnOf(minX - reach_), x1 = ColumnOf(maxX + reach_);
        int y0 = RowOf(minY - reach_), y1 = RowOf(maxY + reach_);
        for (int y = y0; y <= y1; ++y) {
            // The cells of one row are neighbours in memory: their items are one run.
            size_t row = static_cast<size_t>(y) * static_cast<size_t>(cols_);
            for (uint32_t i = start_[row + x0], e = start_[row + x1 + 1]; i < e; ++i)
                if (items_[i].collider && !f(items_[i])) return;
        }
    }

private:
    /// Column / row of a coordinate, clamped to the grid.
    int ColumnOf(float x) const;
    int RowOf(float y) const;

    std::vector<Item> staged_;          // as added
    std::vector<uint32_t> stagedSlot_;  // where each staged item went
    std::vector<Item> items_;           // the small ones, grouped by cell, cells row-major
    std::vector<uint32_t> start_;       // cell c holds items_[start_[c], start_[c + 1])
    std::vector<uint32_t> cursor_;      // scratch of Build, kept to avoid allocating each time
    std::vector<uint32_t> cellOf_;      // scratch: the cell of each staged item (kNoSlot: oversize)
    std::vector<Item> oversize_;
    std::vector<Item> extra_;  // inserted since the build
    float originX_ = 0, originY_ = 0, endX_ = 0, endY_ = 0, invCell_ = 1 / kCellSize;
    int cols_ = 0, rows_ = 0;
    float reach_ = 0;  // the largest half-size among items_
    size_t changes_ = 0;
};

}  // namespace detail
}  // namespace engine
