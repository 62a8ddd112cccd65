// Overlap and ray queries of the physics world: a walk of the grid of every collider (solid or trigger, with
// its cached world bounds), then an exact test per candidate. No allocation beyond the caller's vector.
#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"

namespace engine::detail {

namespace {
// Caps the default infinite distance. Without it, a ray along x would compute 0 * infinity for y,
// and its end point would be NaN. Colliders beyond this length are not found.
constexpr float kMaxRayLength = 1e5f;

/// Whether two shapes overlap (touching counts). Polygons are tested without Box2D's collision skin, so a
/// box covers exactly its size.
bool ShapesOverlap(const b2Shape* a, const b2Transform& xfa, const b2Shape* b, const b2Transform& xfb) {
    b2DistanceInput in;
    in.proxyA.Set(a, 0);
    in.proxyB.Set(b, 0);
    // The radii are counted below, so a polygon's skin has to be zeroed here, on the proxies; the
    // shapes themselves stay unchanged.
    if (a->GetType() == b2Shape::e_polygon) in.proxyA.m_radius = 0;
    if (b->GetType() == b2Shape::e_polygon) in.proxyB.m_radius = 0;
    in.transformA = xfa;
    in.transformB = xfb;
    // Box2D measures a circle as a point plus a radius; without the radii, two circles would
    // overlap only where their centres meet.
    in.useRadii = true;
    b2SimplexCache cache;
    // An empty cache tells b2Distance to start afresh; its other fields are not initialised here.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    // The small tolerance lets shapes that just touch count in spite of rounding.
    return out.distance < 10.0f * b2_epsilon;
}

}  // namespace

// Tries the cheapest exact test that fits both colliders: circle against circle, then upright
// segments, then Box2D's distance solver on each pair of shapes. The step's trigger and kinematic
// passes use it too, so a change here also changes which contacts are reported.
bool PhysicsWorld::Overlaps(const Collider2D& a, const Collider2D& b) {
    if (a.singleCircle_ && b.singleCircle_) {
        float r = a.circleRadius_ + b.circleRadius_;
        // Squares are compared to save a root. Radii 1 and 0.5 with centres 1.5 apart give 2.25 <=
        // 2.25, an overlap.
        return (a.circleCenter_ - b.circleCenter_).sqrMagnitude() <= r * r;
    }
    // A circle or an upright capsule (a knight) against another: the distance between their segments.
    auto upright = [](const Collider2D& c, float& half) {
        // A circle keeps half height 0, a segment of no length, so one formula serves circles and
        // capsules in any mix.
        half = 0;
        if (c.singleCircle_) return true;
        if (c.capsuleHalf_ <= 0) return false;
        const b2Rot& q = c.record_->body->GetTransform().q;
        half = c.capsuleHalf_;
        // The comparison is exact on purpose: a capsule turned even slightly is not vertical and
        // must take the general path.
        return q.s == 0 && q.c == 1;
    };
    // `halfB` stays unset when the first test fails, so neither value may be read outside the
    // branch.
    float halfA, halfB;
    if (upright(a, halfA) && upright(b, halfB)) {
        float r = a.circleRadius_ + b.circleRadius_;
        float dx = b.circleCenter_.x - a.circleCenter_.x;
        float dy = UprightSegmentGap(b.circleCenter_.y - a.circleCenter_.y, halfA + halfB);
        return dx * dx + dy * dy <= r * r;
    }
    const b2Transform& xfa = a.record_->body->GetTransform();
    const b2Transform& xfb = b.record_->body->GetTransform();
    for (auto& sa : a.shapes_)
        for (auto& sb : b.shapes_)
            if (ShapesOverlap(sa.get(), xfa, sb.get(), xfb)) return true;
    return false;
}

bool PhysicsWorld::AcceptForQuery(const Collider2D* c, uint32_t mask, uint32_t stamp) const {
    // A matching stamp means this query has already reported the collider. The stamp is not set
    // here; Raycast sets it through MarkQueried once there is a hit.
    if (c->queryStamp_ == stamp) return false;
    if (!queriesHitTriggers && c->isTrigger_) return false;
    return (c->categoryBits() & mask) != 0;
}

namespace {
/// Walks the grid over `box`; `test` decides each candidate item. Stops at the first hit when no vector is
/// given.
template <class Test>
int RunOverlap(PhysicsWorld& w, const b2AABB& box, uint32_t mask, std::vector<Collider2D*>* out, Collider2D** first,
               const Test& test) {
    // Old results go before the walk, so a query without hits leaves an empty vector or a null
    // pointer, not the last answer.
    if (out) out->clear();
    if (first) *first = nullptr;
    int count = 0;
    const bool hitTriggers = w.queriesHitTriggers;  // read once: the pushes below may alias it
    w.grid().Visit(box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y,
                   [&](const QueryGrid::Item& it) {
                       // Cheapest first: the layer and trigger filters read the record, the shape test maths.
                       if ((it.category & mask) == 0 || (!hitTriggers && it.trigger)) return true;
                       // A negative `r` marks an item that is not a single circle. Circles skip
                       // this check because their own test can be as cheap. The comparisons are
                       // strict, so bounds that only touch stay candidates.
                       if (it.r < 0 && (it.minX > box.upperBound.x || it.maxX < box.lowerBound.x ||
                                        it.minY > box.upperBound.y || it.maxY < box.lowerBound.y))
                           return true;
                       if (!test(it)) return true;
                       ++count;
                       // Without a vector, `first` must not be null; the callers below pass a
                       // local for this and copy it out if asked. The count is then 0 or 1.
                       if (!out) {
                           *first = it.collider;
                           return false;
                       }
                       out->push_back(it.collider);
                       return true;
                   });
    return count;
}
}  // namespace

int PhysicsWorld::OverlapCircle(Vec2 point, float radius, uint32_t mask, std::vector<Collider2D*>* out,
                                Collider2D** first) {
    struct Test {
        float px, py, r;
        b2CircleShape circle;
        b2Transform xf;
        bool operator()(const QueryGrid::Item& it) const {
            if (it.r >= 0) {  // the common case, without the general distance solver
                // Touching counts: a query of radius 1 reaches a circle of radius 2 whose centre
                // is 3 away, as 9 <= 9.
                float dx = it.cx - px, dy = it.cy - py, rr = it.r + r;
                return dx * dx + dy * dy <= rr * rr;
            }
            const Collider2D& c = *it.collider;
            const b2Transform& bxf = c.record_->body->GetTransform();
            for (auto& s : c.shapes_)
                if (ShapesOverlap(&circle, xf, s.get(), bxf)) return true;
            return false;
        }
    } test;
    test.px = point.x;
    test.py = point.y;
    // A negative radius becomes 0, which turns the query into a point test.
    test.r = std::max(radius, 0.0f);
    test.circle.m_radius = test.r;
    // The circle's own centre stays at its default of zero, so this transform alone places it.
    test.xf.Set(ToB2(point), 0);
    b2AABB box;
    box.lowerBound.Set(point.x - test.r, point.y - test.r);
    box.upperBound.Set(point.x + test.r, point.y + test.r);
    Collider2D* firstHit = nullptr;
    int n = RunOverlap(*this, box, mask, out, &firstHit, test);
    if (first) *first = firstHit;
    return n;
}

int PhysicsWorld::OverlapBox(Vec2 point, Vec2 size, float angleDegrees, uint32_t mask, std::vector<Collider2D*>* out,
                             Collider2D** first) {
    struct Test {
        b2PolygonShape poly;
        b2Transform xf;
        b2AABB box;
        bool operator()(const QueryGrid::Item& it) const {
            // RunOverlap does not check the bounds of single circles, so this drops far ones
            // before the costlier distance solver.
            if (it.minX > box.upperBound.x || it.maxX < box.lowerBound.x || it.minY > box.upperBound.y ||
                it.maxY < box.lowerBound.y)
                return false;
            const Collider2D& c = *it.collider;
            const b2Transform& bxf = c.record_->body->GetTransform();
            for (auto& s : c.shapes_)
                if (ShapesOverlap(&poly, xf, s.get(), bxf)) return true;
            return false;
        }
    } test;
    // SetAsBox takes half sizes. Negative sizes count by magnitude, and a flat side is widened to
    // b2_linearSlop because Box2D cannot build a polygon without area: size (2, 0) gives half
    // sizes 1 and b2_linearSlop.
    test.poly.SetAsBox(std::max(std::fabs(size.x) / 2, b2_linearSlop), std::max(std::fabs(size.y) / 2, b2_linearSlop));
    // Must come before ComputeAABB, which would otherwise add the polygon's skin to the bounds.
    test.poly.m_radius = 0;
    test.xf.Set(ToB2(point), angleDegrees * Mathf::Deg2Rad);
    b2AABB box;
    // The grid is searched by the upright bounds of the turned box: a 2 by 2 box at 45 degrees
    // reaches about 1.41 each way, not 1.
    test.poly.ComputeAABB(&box, test.xf, 0);
    test.box = box;
    Collider2D* firstHit = nullptr;
    int n = RunOverlap(*this, box, mask, out, &firstHit, test);
    if (first) *first = firstHit;
    return n;
}

int PhysicsWorld::OverlapPoint(Vec2 point, uint32_t mask, std::vector<Collider2D*>* out, Collider2D** first) {
    struct Test {
        b2Vec2 p;
        bool operator()(const QueryGrid::Item& it) const {
            if (it.r >= 0) {
                float dx = it.cx - p.x, dy = it.cy - p.y;
                return dx * dx + dy * dy <= it.r * it.r;
            }
            const Collider2D& c = *it.collider;
            const b2Transform& xf = c.record_->body->GetTransform();
            for (auto& s : c.shapes_)
                if (s->TestPoint(xf, p)) return true;
            return false;
        }
    } test{ToB2(point)};
    b2AABB box;
    box.lowerBound = test.p;
    box.upperBound = test.p;
    Collider2D* firstHit = nullptr;
    int n = RunOverlap(*this, box, mask, out, &firstHit, test);
    if (first) *first = firstHit;
    return n;
}

int PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask, std::vector<RaycastHit2D>* out,
                          RaycastHit2D* closest) {
    if (out) out->clear();
    float len = direction.magnitude();
    // Direction (3, 4) with distance 10 has length 5, so `dir` is (0.6, 0.8) and the ray ends at
    // origin + (6, 8). Near-zero lengths skip the division.
    Vec2 dir = len > 1e-6f ? direction / len : Vec2{};
    if (!(distance >= 0) || len <= 1e-6f) distance = 0;  // also catches NaN; a zero direction tests the origin
    float reach = std::min(distance, kMaxRayLength);
    Vec2 end = origin + dir * reach;
    // The segment already has the clamped length, so a maximum fraction of 1 covers it, and
    // fractions are shares of `reach`, not of the distance asked for.
    b2RayCastInput input{ToB2(origin), ToB2(end), 1};
    b2AABB box;
    box.lowerBound.Set(std::min(origin.x, end.x), std::min(origin.y, end.y));
    box.upperBound.Set(std::max(origin.x, end.x), std::max(origin.y, end.y));
    uint32_t stamp = NextQueryStamp();
    RaycastHit2D best;
    size_t inside = 0;  // hits starting inside are kept in front of the others
    grid().Visit(
        box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y, [&](const QueryGrid::Item& it) {
            // For a slanted ray these bounds are loose: they only discard candidates, and the
            // shape tests decide.
            if (it.minX > box.upperBound.x || it.maxX < box.lowerBound.x || it.minY > box.upperBound.y ||
                it.maxY < box.lowerBound.y)
                return true;
            Collider2D* c = it.collider;
            if (!AcceptForQuery(c, mask, stamp)) return true;
            RaycastHit2D hit;
            // Box2D's ray casts against circles and polygons report nothing from inside, so this
            // case is tested first. With a zero direction it is the only way to hit, and the
            // normal is then zero too.
            if (c->OverlapPoint(origin)) {
                // Starting inside: a hit at once, facing back along the ray.
                hit = {c, origin, -dir, 0, 0};
            } else if (reach > 0) {
                const b2Transform& xf = c->record_->body->GetTransform();
                // Starts above the largest valid fraction, so a value still over 1 after the loop
                // means every shape was missed.
                float nearest = 2;
                b2Vec2 normal(0, 0);
                for (auto& shape : c->shapes_) {
                    b2RayCastOutput o;
                    if (shape->RayCast(&o, input, xf, 0) && o.fraction < nearest) {
                        nearest = o.fraction;
                        normal = o.normal;
                    }
                }
                if (nearest > 1) return true;
                // With reach 10 and nearest 0.25, the hit lies 2.5 along the ray.
                hit = {c, origin + dir * (nearest * reach), FromB2(normal), nearest * reach, nearest};
            } else {
                return true;
            }
            // Stamped only after a hit, so the same collider cannot enter the results twice.
            MarkQueried(*c, stamp);
            if (out) {
                out->push_back(hit);
                // Swaps a hit at distance 0 into the front group. With [inside, far] and a new
                // inside hit, the list becomes [inside, new, far] and `inside` goes from 1 to 2.
                if (hit.distance == 0) std::swap((*out)[inside++], out->back());
            } else if (!best || hit.fraction < best.fraction ||
                       (hit.fraction == best.fraction && c->GetInstanceID() < best.collider->GetInstanceID())) {
                // The nearest hit wins and equal fractions go to the lower instance ID, so the
                // answer does not depend on the grid's visiting order.
                best = hit;
            }
            return true;
        });
    if (!out) {
        if (closest) *closest = best;
        return best ? 1 : 0;
    }
    // Nearest first, ties by creation order.
    auto byDistance = [](const RaycastHit2D& a, const RaycastHit2D& b) {
        // Every hit shares the same `reach`, so ordering by fraction is ordering by distance.
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    };
    // The two groups are sorted apart, so hits at the origin stay ahead of the rest; their
    // fractions are equal, which leaves the instance ID to order them.
    std::sort(out->begin(), out->begin() + static_cast<std::ptrdiff_t>(inside), byDistance);
    std::sort(out->begin() + static_cast<std::ptrdiff_t>(inside), out->end(), byDistance);
    return static_cast<int>(out->size());
}

}  // namespace engine::detail
