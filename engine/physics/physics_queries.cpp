// Overlap and ray queries of the physics world: a walk of Box2D's broad phase, then an exact test per
// candidate. No allocation beyond the caller's result vector.
#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"

namespace engine::detail {

namespace {
constexpr float kMaxRayLength = 1e5f;

/// Whether a fixture's shape overlaps a query shape given as a distance proxy. Polygons are tested
/// without Box2D's collision skin, so a box reports exactly what it covers.
bool ShapeOverlaps(const b2Fixture* f, const b2DistanceProxy& query, const b2Transform& queryXf) {
    const b2Shape* shape = f->GetShape();
    const b2Transform& xf = f->GetBody()->GetTransform();
    b2DistanceProxy proxy;
    proxy.Set(shape, 0);
    if (shape->GetType() == b2Shape::e_polygon) proxy.m_radius = 0;
    b2DistanceInput in;
    in.proxyA = query;
    in.proxyB = proxy;
    in.transformA = queryXf;
    in.transformB = xf;
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance < 10.0f * b2_epsilon;
}

/// Collects accepted colliders; stops at the first when no vector is given.
template <class Test>
struct OverlapCollector : b2QueryCallback {
    OverlapCollector(const PhysicsWorld* w, uint32_t m, uint32_t s, std::vector<Collider2D*>* o, Test t)
        : world(w), mask(m), stamp(s), out(o), test(std::move(t)) {}
    const PhysicsWorld* world;
    uint32_t mask, stamp;
    std::vector<Collider2D*>* out;
    Collider2D* first = nullptr;
    int count = 0;
    Test test;
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = ColliderOf(f);
        if (!world->AcceptForQuery(c, mask, stamp) || !test(f)) return true;
        PhysicsWorld::MarkQueried(*c, stamp);
        ++count;
        if (!out) {
            first = c;
            return false;
        }
        out->push_back(c);
        return true;
    }
};

template <class Test>
int RunOverlap(PhysicsWorld& w, const b2AABB& box, uint32_t mask, std::vector<Collider2D*>* out, Collider2D** first,
               Test test) {
    if (out) out->clear();
    if (first) *first = nullptr;
    OverlapCollector<Test> q(&w, mask, w.NextQueryStamp(), out, test);
    w.world().QueryAABB(&q, box);
    if (first) *first = q.first;
    return q.count;
}
}  // namespace

bool PhysicsWorld::AcceptForQuery(const Collider2D* c, uint32_t mask, uint32_t stamp) const {
    if (!c || c->queryStamp_ == stamp) return false;
    if (!queriesHitTriggers && c->isTrigger()) return false;
    return (c->categoryBits() & mask) != 0;
}

int PhysicsWorld::OverlapCircle(Vec2 point, float radius, uint32_t mask, std::vector<Collider2D*>* out,
                                Collider2D** first) {
    radius = std::max(radius, 0.0f);
    b2Vec2 p = ToB2(point);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2DistanceProxy query;
    query.Set(&circle, 0);
    b2Transform xf(p, b2Rot(0));
    auto test = [&](const b2Fixture* f) {
        const b2Shape* shape = f->GetShape();
        if (shape->GetType() == b2Shape::e_circle) {  // the common case, without the general distance solver
            auto* cs = static_cast<const b2CircleShape*>(shape);
            b2Vec2 c = b2Mul(f->GetBody()->GetTransform(), cs->m_p);
            float r = cs->m_radius + radius;
            return b2DistanceSquared(c, p) <= r * r;
        }
        return ShapeOverlaps(f, query, xf);
    };
    b2AABB box;
    box.lowerBound.Set(p.x - radius, p.y - radius);
    box.upperBound.Set(p.x + radius, p.y + radius);
    return RunOverlap(*this, box, mask, out, first, test);
}

int PhysicsWorld::OverlapBox(Vec2 point, Vec2 size, float angleDegrees, uint32_t mask, std::vector<Collider2D*>* out,
                             Collider2D** first) {
    float hx = std::fabs(size.x) / 2, hy = std::fabs(size.y) / 2;
    b2PolygonShape poly;
    poly.SetAsBox(std::max(hx, b2_linearSlop), std::max(hy, b2_linearSlop));
    b2DistanceProxy query;
    query.Set(&poly, 0);
    query.m_radius = 0;
    b2Transform xf(ToB2(point), b2Rot(angleDegrees * Mathf::Deg2Rad));
    b2AABB box;
    poly.m_radius = 0;
    poly.ComputeAABB(&box, xf, 0);
    auto test = [&](const b2Fixture* f) { return ShapeOverlaps(f, query, xf); };
    return RunOverlap(*this, box, mask, out, first, test);
}

int PhysicsWorld::OverlapPoint(Vec2 point, uint32_t mask, std::vector<Collider2D*>* out, Collider2D** first) {
    b2Vec2 p = ToB2(point);
    b2AABB box;
    box.lowerBound = p;
    box.upperBound = p;
    auto test = [&](const b2Fixture* f) { return f->TestPoint(p); };
    return RunOverlap(*this, box, mask, out, first, test);
}

int PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask, std::vector<RaycastHit2D>* out,
                          RaycastHit2D* closest) {
    if (out) out->clear();
    if (closest) *closest = {};
    float len = direction.magnitude();
    Vec2 dir = len > 1e-6f ? direction / len : Vec2{};
    if (!(distance >= 0)) distance = 0;  // also catches NaN
    float reach = std::min(distance, kMaxRayLength);
    uint32_t stamp = NextQueryStamp();

    // A ray that starts inside a collider hits it at once.
    struct Inside : b2QueryCallback {
        PhysicsWorld* w;
        uint32_t mask, stamp;
        b2Vec2 p;
        Vec2 normal;
        std::vector<RaycastHit2D>* out;
        RaycastHit2D* closest;
        int count = 0;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!w->AcceptForQuery(c, mask, stamp) || !f->TestPoint(p)) return true;
            c->queryStamp_ = stamp;
            RaycastHit2D hit{c, FromB2(p), normal, 0, 0};
            ++count;
            if (out) {
                out->push_back(hit);
                return true;
            }
            *closest = hit;
            return false;
        }
    } inside;
    inside.w = this;
    inside.mask = mask;
    inside.stamp = stamp;
    inside.p = ToB2(origin);
    inside.normal = -dir;
    inside.out = out;
    inside.closest = out ? nullptr : closest;
    RaycastHit2D dummy;
    if (!out && !closest) inside.closest = &dummy;
    b2AABB box;
    box.lowerBound = inside.p;
    box.upperBound = inside.p;
    world_->QueryAABB(&inside, box);
    if (inside.count > 0 && !out) return 1;
    if (len <= 1e-6f || reach <= 0) return inside.count;

    struct Ray : b2RayCastCallback {
        PhysicsWorld* w;
        uint32_t mask, stamp;
        float reach;
        std::vector<RaycastHit2D>* out;
        RaycastHit2D best;
        size_t firstIndex = 0;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider2D* c = ColliderOf(f);
            if (!w->AcceptForQuery(c, mask, stamp)) return -1;
            RaycastHit2D hit{c, FromB2(point), FromB2(normal), fraction * reach, fraction};
            if (out) {
                out->push_back(hit);
                return 1;
            }
            if (!best || fraction < best.fraction) best = hit;
            return fraction;
        }
    } ray;
    ray.w = this;
    ray.mask = mask;
    ray.stamp = stamp;
    ray.reach = reach;
    ray.out = out;
    size_t start = out ? out->size() : 0;
    b2Vec2 p1 = ToB2(origin), p2 = ToB2(origin + dir * reach);
    world_->RayCast(&ray, p1, p2);
    if (!out) {
        if (closest) *closest = ray.best;
        return ray.best ? 1 : 0;
    }
    // Nearest first; a collider made of several shapes keeps its nearest hit only.
    std::sort(out->begin() + static_cast<std::ptrdiff_t>(start), out->end(),
              [](const RaycastHit2D& a, const RaycastHit2D& b) {
                  if (a.fraction != b.fraction) return a.fraction < b.fraction;
                  return a.collider->GetInstanceID() < b.collider->GetInstanceID();
              });
    size_t w = start;
    for (size_t r = start; r < out->size(); ++r) {
        Collider2D* c = (*out)[r].collider;
        if (c->queryStamp_ == stamp) continue;
        c->queryStamp_ = stamp;
        (*out)[w++] = (*out)[r];
    }
    out->resize(w);
    return static_cast<int>(out->size());
}

}  // namespace engine::detail
