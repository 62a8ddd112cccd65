// A spatial index of one side's pawns for the battlefield's range and nearest queries: a grid of cells
// rebuilt from the side's list when positions may have changed (at most once per frame or fixed step, or
// after the list changed). Queries then cost the cells they touch and the pawns found there, not the whole
// list, and order their results by the pawn's place in the list, exactly as a walk of the list would.
//   index.Rebuild(list);
//   index.Visit(x, y, r, [](const PawnIndex::Entry& e) { ... });   // candidates near the circle's box
// Positions are those the pawns had when the index was built; pawns that died since stay in it (queries
// skip them).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"

class PawnUnit;

class PawnIndex {
public:
    static constexpr float kCellSize = 1.0f;

    // Small and free of reference counts, so a rebuild every step only copies positions.
    struct Entry {
        float x, y, z;
        uint32_t order;  // place in the side's list at the build
    };

    /// Indexes every present pawn of `list` (dead ones too: the caller tests each entry). The index reads the
    /// list again for the pawns themselves, so it must be rebuilt after any change of the list.
    void Rebuild(const std::vector<engine::Ref<PawnUnit>>& list);
    /// The pawn of an entry, or null once it has been destroyed.
    PawnUnit* PawnOf(const Entry& e) const { return (*list_)[e.order].get(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    /// Calls f(entry) for every entry whose cell meets the box around (x, y) of half-size r.
    template <class F>
    void Visit(float x, float y, float r, F&& f) const {
        if (entries_.empty()) return;
        int x0 = Col(x - r), x1 = Col(x + r), y0 = Row(y - r), y1 = Row(y + r);
        for (int cy = y0; cy <= y1; ++cy) {
            size_t row = static_cast<size_t>(cy) * static_cast<size_t>(cols_);
            for (uint32_t i = start_[row + x0], e = start_[row + x1 + 1]; i < e; ++i) f(entries_[i]);
        }
    }
    /// Calls f(entry) for the entries of the cells whose Chebyshev ring distance from (x, y)'s cell is `ring`;
    /// false once the ring encloses the whole grid (no later ring can hold anything).
    template <class F>
    bool VisitRing(float x, float y, int ring, F&& f) const {
        if (entries_.empty()) return false;
        int cx = ColUnclamped(x), cy = RowUnclamped(y);
        int x0 = cx - ring, x1 = cx + ring, y0 = cy - ring, y1 = cy + ring;
        // Past the ring that encloses the whole grid no ring holds anything.
        if (x0 < 0 && x1 >= cols_ && y0 < 0 && y1 >= rows_) return false;
        auto run = [&](int row, int from, int to) {
            if (row < 0 || row >= rows_) return;
            from = from < 0 ? 0 : from;
            to = to >= cols_ ? cols_ - 1 : to;
            if (from > to) return;
            size_t base = static_cast<size_t>(row) * static_cast<size_t>(cols_);
            for (uint32_t i = start_[base + from], e = start_[base + to + 1]; i < e; ++i) f(entries_[i]);
        };
        if (ring == 0) {
            run(cy, cx, cx);
            return true;
        }
        run(y0, x0, x1);
        run(y1, x0, x1);
        for (int row = y0 + 1; row <= y1 - 1; ++row) {
            run(row, x0, x0);
            run(row, x1, x1);
        }
        return true;
    }
    float cellSize() const { return kCellSize; }

private:
    int Col(float x) const;
    int Row(float y) const;
    int ColUnclamped(float x) const;
    int RowUnclamped(float y) const;

    const std::vector<engine::Ref<PawnUnit>>* list_ = nullptr;
    std::vector<Entry> staged_, entries_;
    std::vector<uint32_t> start_, cursor_, cellOf_;
    float originX_ = 0, originY_ = 0;
    int cols_ = 0, rows_ = 0;
};
