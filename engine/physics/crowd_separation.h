// Inside of the 2D physics module: keeps a crowd of round bodies apart without Box2D contacts between them.
// Box2D pays for every pair of touching bodies (a contact, its manifold, islands merged across the whole
// crowd); circles that never turn need far less: a grid of their centres, the pairs that overlap, and a few
// passes that push each pair apart as Box2D's own position solver would (a fifth of the overlap per pass,
// at most 0.2 a pass, by inverse mass). A member may also be an upright capsule (a vertical segment swept by
// its radius, on a body that never turns): two such are nearest where their heights overlap least. The world
// then moves each body by its own motion and this correction and out of the solid shapes around it
// (PhysicsWorld::StepCrowd).
//   crowd.Clear();
//   crowd.Add({record, collider, centre, radius, half, inverseMass});   // every body of the crowd
//   crowd.Solve(3);                                              // then read crowd.bodies()[i].delta
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Collider2D;
namespace detail {

struct BodyRecord;

/// The height between two upright segments whose middles are `dy` apart and whose half lengths add up to
/// `halves`: none where their heights overlap (their nearest points then lie level).
inline float UprightSegmentGap(float dy, float halves) {
    if (dy > halves) return dy - halves;
    if (dy < -halves) return dy + halves;
    return 0;
}

class CrowdSeparation {
public:
    struct Body {
        BodyRecord* record = nullptr;
        Collider2D* collider = nullptr;
        Vec2 centre;  // world centre of its circle, or the middle of its capsule's segment
        float radius = 0;
        float half = 0;  // half the length of the capsule's upright segment; 0 for a circle
        float inverseMass = 0;
        Vec2 delta;  // the correction Solve found
    };

    void Clear() { bodies_.clear(); }
    void Add(const Body& body) { bodies_.push_back(body); }
    /// Finds the overlapping pairs that `accept(a, b)` allows and pushes them apart in up to `passes` passes;
    /// each body's `delta` says how far it has to move.
    template <class Accept>
    void Solve(int passes, Accept&& accept) {
        FindPairs();
        size_t kept = 0;
        for (const Pair& p : pairs_)
            if (accept(bodies_[p.a], bodies_[p.b])) pairs_[kept++] = p;
        pairs_.resize(kept);
        Relax(passes);
    }
    std::vector<Body>& bodies() { return bodies_; }
    size_t pairCount() const { return pairs_.size(); }

private:
    struct Pair {
        uint32_t a, b;
    };
    // What the pair tests read of a member.
    struct Packed {
        float x, y, radius, half;
    };
    // What the passes read of a member, besides its centre.
    struct Shape {
        float inverseMass, radius, half;
    };
    /// Every pair of members that overlap or touch, each once, in a fixed order.
    void FindPairs();
    void Relax(int passes);

    std::vector<Body> bodies_;
    std::vector<Pair> pairs_;
    std::vector<Vec2> position_;   // scratch: the centres as the passes move them
    std::vector<Shape> shape_;     // scratch: the members' masses and sizes, by member
    std::vector<uint32_t> cell_;   // scratch: the cell of each body
    std::vector<uint32_t> start_;  // scratch: cell c holds order_[start_[c], start_[c + 1])
    std::vector<uint32_t> order_;  // scratch: body indices grouped by cell
    std::vector<uint32_t> fill_;   // scratch: the next free place of each cell while grouping
    std::vector<Packed> packed_;   // scratch: the members in the order of order_
};

}  // namespace detail
}  // namespace engine
