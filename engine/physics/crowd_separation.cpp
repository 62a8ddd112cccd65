#include "engine/physics/crowd_separation.h"

#include "engine/physics/reserve_doubling.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {
// Box2D's position solver: the share of an overlap taken back per pass, the largest step of one pass, the
// overlap left alone (so resting contacts do not jitter), and when a pass may stop.
constexpr float kBaumgarte = 0.2f;
constexpr float kMaxCorrection = 0.2f;
constexpr float kSlop = 0.005f;
constexpr float kDoneSeparation = -3 * kSlop;
// Cells per body at most: a crowd spread far apart gets coarser cells instead of a huge grid.
constexpr size_t kCellsPerBody = 4;
}  // namespace

void CrowdSeparation::FindPairs() {
    pairs_.clear();
    size_t n = bodies_.size();
    if (n < 2) return;
    float maxR = 0, minX = bodies_[0].centre.x, minY = bodies_[0].centre.y, maxX = minX, maxY = minY;
    for (const Body& b : bodies_) {
        maxR = std::max(maxR, b.radius + b.half);
        minX = std::min(minX, b.centre.x);
        maxX = std::max(maxX, b.centre.x);
        minY = std::min(minY, b.centre.y);
        maxY = std::max(maxY, b.centre.y);
    }
    if (!(maxX - minX < 1e6f && maxY - minY < 1e6f)) return;  // NaN or absurd spread: nothing sensible to do
    // Two members that touch have centres at most two of the largest reaches apart: one cell further at most.
    float cell = std::max(2 * maxR, 1e-3f);
    auto span = [&](float size) { return static_cast<size_t>(size / cell) + 1; };
    while (span(maxX - minX) * span(maxY - minY) > kCellsPerBody * n + 64) cell *= 2;
    size_t cols = span(maxX - minX), rows = span(maxY - minY);
    float inv = 1 / cell;
    cell_.resize(n);
    ReserveDoubling(start_, cols * rows + 1);
    start_.assign(cols * rows + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        auto cx = std::min(static_cast<size_t>((bodies_[i].centre.x - minX) * inv), cols - 1);
        auto cy = std::min(static_cast<size_t>((bodies_[i].centre.y - minY) * inv), rows - 1);
        cell_[i] = static_cast<uint32_t>(cy * cols + cx);
        ++start_[cell_[i] + 1];
    }
    for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    order_.resize(n);
    // Each cell filled in body order, so the pairs come out the same every run.
    ReserveDoubling(fill_, start_.size() - 1);
    fill_.assign(start_.begin(), start_.end() - 1);
    for (uint32_t i = 0; i < n; ++i) order_[fill_[cell_[i]]++] = i;
    // The members in cell order, packed: the tests below read neighbours that sit side by side.
    packed_.resize(n);
    for (size_t k = 0; k < n; ++k) {
        const Body& b = bodies_[order_[k]];
        packed_[k] = {b.centre.x, b.centre.y, b.radius, b.half};
    }
    // Each pair once: a body meets the bodies after it in its own cell and the cell to its right (one run of
    // the packed list), and every body in the three cells of the row above (another run). Bodies are taken in
    // cell order, so empty cells cost nothing.
    for (uint32_t k = 0; k < n; ++k) {
        uint32_t i = order_[k];
        size_t c = cell_[i], cx = c % cols, cy = c / cols;
        const Packed a = packed_[k];
        auto run = [&](uint32_t from, uint32_t to) {
            for (uint32_t m = from; m < to; ++m) {
                const Packed& b = packed_[m];
                float dx = b.x - a.x, dy = b.y - a.y, r = a.radius + b.radius;
                float halves = a.half + b.half;
                if (halves > 0) dy = UprightSegmentGap(dy, halves);
                if (dx * dx + dy * dy <= r * r) {
                    uint32_t j = order_[m];
                    pairs_.push_back({std::min(i, j), std::max(i, j)});
                }
            }
        };
        run(k + 1, cx + 1 < cols ? start_[c + 2] : start_[c + 1]);
        if (cy + 1 < rows) {
            size_t row = (cy + 1) * cols;
            size_t x0 = cx ? cx - 1 : 0, x1 = std::min(cx + 1, cols - 1);
            run(start_[row + x0], start_[row + x1 + 1]);
        }
    }
}

void CrowdSeparation::Relax(int passes) {
    size_t n = bodies_.size();
    position_.resize(n);
    shape_.resize(n);
    // What the passes read of each member, packed beside the moving centres (the passes walk the pairs, which
    // jump about the members).
    for (size_t i = 0; i < n; ++i) {
        position_[i] = bodies_[i].centre;
        shape_[i] = {bodies_[i].inverseMass, bodies_[i].radius, bodies_[i].half};
    }
    for (int pass = 0; pass < passes && !pairs_.empty(); ++pass) {
        float minSeparation = 0;
        for (const Pair& p : pairs_) {
            const Shape& a = shape_[p.a];
            const Shape& b = shape_[p.b];
            float k = a.inverseMass + b.inverseMass;
            if (k <= 0) continue;
            Vec2& pa = position_[p.a];
            Vec2& pb = position_[p.b];
            float dx = pb.x - pa.x, dy = pb.y - pa.y;
            float halves = a.half + b.half;
            if (halves > 0) dy = UprightSegmentGap(dy, halves);
            float dist = std::sqrt(dx * dx + dy * dy);
            // Two centres on one spot part along x, as Box2D's circle contact does.
            float nx = 1, ny = 0;
            if (dist > 1e-6f) {
                nx = dx / dist;
                ny = dy / dist;
            }
            float separation = dist - a.radius - b.radius;
            minSeparation = std::min(minSeparation, separation);
            float c = std::clamp(kBaumgarte * (separation + kSlop), -kMaxCorrection, 0.0f);
            float impulse = -c / k;
            pa.x -= a.inverseMass * impulse * nx;
            pa.y -= a.inverseMass * impulse * ny;
            pb.x += b.inverseMass * impulse * nx;
            pb.y += b.inverseMass * impulse * ny;
        }
        if (minSeparation >= kDoneSeparation) break;
    }
    for (size_t i = 0; i < n; ++i) bodies_[i].delta = position_[i] - bodies_[i].centre;
}

}  // namespace engine::detail
