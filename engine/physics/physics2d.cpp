/*
 * Puts a static front on the single PhysicsWorld that Get() creates on first use; the functions
 * here hold no state beyond one empty string. Layer calls check their index, then read or edit the
 * world's name table and its 32 row masks. A change to the masks or crowd layers ends in
 * RefilterAll, so that standing colliders follow it. Queries come in pairs over one world call:
 * pass a vector to gather every hit, or a single slot to stop at one. PhysicsWorld::Reset restores
 * default names, masks and settings, so set them again after it.
 */
#include "engine/physics/physics2d.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"

namespace engine {

using detail::PhysicsWorld;

namespace {
// Guards the shifts as well as the array indexing: 1u << 32 is undefined for a 32-bit value.
bool ValidLayer(int layer) { return layer >= 0 && layer < Physics2D::kLayerCount; }
// LayerToName returns a reference, so its out-of-range answer needs a string that outlives the
// call.
const std::string kNoName;
}  // namespace

// May be null even on a hit, since a collider can stand in the world without a rigidbody.
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

// ------------------------------------------------------------------ layers

void Physics2D::SetLayerName(int layer, std::string name) {
    if (!ValidLayer(layer)) {
        Log::Warning("physics layer {} is out of range 0..31", layer);
        return;
    }
    PhysicsWorld::Get().layerNames[layer] = std::move(name);
}

int Physics2D::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would match the first
    // unnamed layer.
    if (name.empty()) return -1;
    auto& names = PhysicsWorld::Get().layerNames;
    // Names are not checked for duplicates; the lowest layer with the name wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

const std::string& Physics2D::LayerToName(int layer) {
    return ValidLayer(layer) ? PhysicsWorld::Get().layerNames[layer] : kNoName;
}

// With "Unit" on layer 8 and "Wall" on 9 the result is 0x100 | 0x200 = 0x300. If no name is known
// the mask is 0, and a query with it finds nothing.
uint32_t Physics2D::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    auto& w = PhysicsWorld::Get();
    // Each layer's bit goes into the other's row. For layers 8 and 9, row 8 changes bit 0x200 and
    // row 9 changes bit 0x100; equal layers just write the same diagonal bit twice.
    uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    if (ignore) {
        w.layerMasks[layerA] &= ~bitB;
        w.layerMasks[layerB] &= ~bitA;
    } else {
        w.layerMasks[layerA] |= bitB;
        w.layerMasks[layerB] |= bitA;
    }
    w.RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    // One row is enough, because both setters write the matrix symmetrically.
    return (PhysicsWorld::Get().layerMasks[layerA] & (1u << layerB)) == 0;
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    return ValidLayer(layer) ? PhysicsWorld::Get().layerMasks[layer] : 0;
}

void Physics2D::SetLayerCollisionMask(int layer, uint32_t mask) {
    if (!ValidLayer(layer)) return;
    auto& w = PhysicsWorld::Get();
    w.layerMasks[layer] = mask;
    // Keep the matrix symmetric: the other layers' rows follow this one's column.
    for (int other = 0; other < kLayerCount; ++other) {
        // For layer 2 and mask 0x5, rows 0 and 2 have bit 2 set and the other rows lose it. When
        // `other` is `layer` itself, its bit is rewritten with the value it already has.
        if (mask & (1u << other))
            w.layerMasks[other] |= 1u << layer;
        else
            w.layerMasks[other] &= ~(1u << layer);
    }
    w.RefilterAll();
}

bool Physics2D::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
// Affects queries alone; trigger callbacks are found by the step, which does not read this flag.
void Physics2D::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().queriesHitTriggers = hit; }
void Physics2D::SetSolverIterations(int velocity, int position) {
    PhysicsWorld::Get().velocityIterations = velocity < 1 ? 1 : velocity;
    // The crowd pass runs twice this number of passes, so it changes with this setting too.
    PhysicsWorld::Get().positionIterations = position < 1 ? 1 : position;
}
void Physics2D::SetCrowdLayers(uint32_t mask) {
    auto& w = PhysicsWorld::Get();
    // Refiltering visits every collider, so setting the same mask again costs nothing.
    if (w.crowdLayers == mask) return;
    w.crowdLayers = mask;
    w.RefilterAll();
}
uint32_t Physics2D::crowdLayers() { return PhysicsWorld::Get().crowdLayers; }
int Physics2D::velocityIterations() { return PhysicsWorld::Get().velocityIterations; }
int Physics2D::positionIterations() { return PhysicsWorld::Get().positionIterations; }

// ------------------------------------------------------------------ queries

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    PhysicsWorld::Get().OverlapCircle(point, radius, layerMask, &out, nullptr);
    return out;
}

int Physics2D::OverlapCircleAll(Vec2 point, float radius, std::vector<Collider2D*>& results, uint32_t layerMask) {
    return PhysicsWorld::Get().OverlapCircle(point, radius, layerMask, &results, nullptr);
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, uint32_t layerMask) {
    Collider2D* first = nullptr;
    // A null vector makes the walk stop at its first hit, so this is the first in grid order, not
    // the nearest.
    PhysicsWorld::Get().OverlapCircle(point, radius, layerMask, nullptr, &first);
    return first;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    Collider2D* first = nullptr;
    PhysicsWorld::Get().OverlapPoint(point, layerMask, nullptr, &first);
    return first;
}

int Physics2D::OverlapPointAll(Vec2 point, std::vector<Collider2D*>& results, uint32_t layerMask) {
    return PhysicsWorld::Get().OverlapPoint(point, layerMask, &results, nullptr);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    // Picks the overload that fills a vector, by the type of the second argument; it is not
    // recursion.
    OverlapPointAll(point, out, layerMask);
    return out;
}

Collider2D* Physics2D::OverlapBox(Vec2 point, Vec2 size, float angle, uint32_t layerMask) {
    Collider2D* first = nullptr;
    PhysicsWorld::Get().OverlapBox(point, size, angle, layerMask, nullptr, &first);
    return first;
}

int Physics2D::OverlapBoxAll(Vec2 point, Vec2 size, float angle, std::vector<Collider2D*>& results,
                             uint32_t layerMask) {
    return PhysicsWorld::Get().OverlapBox(point, size, angle, layerMask, &results, nullptr);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 point, Vec2 size, float angle, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    OverlapBoxAll(point, size, angle, out, layerMask);
    return out;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    RaycastHit2D hit;
    PhysicsWorld::Get().Raycast(origin, direction, distance, layerMask, nullptr, &hit);
    return hit;
}

int Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& results,
                          uint32_t layerMask) {
    return PhysicsWorld::Get().Raycast(origin, direction, distance, layerMask, &results, nullptr);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    std::vector<RaycastHit2D> out;
    RaycastAll(origin, direction, distance, out, layerMask);
    return out;
}

// ------------------------------------------------------------------ running

void Physics2D::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }
// A call from inside a contact callback is ignored with a warning, and a `dt` of zero or less does
// nothing.
void Physics2D::Simulate(float dt) { PhysicsWorld::Get().Step(dt); }
int Physics2D::bodyCount() { return static_cast<int>(PhysicsWorld::Get().bodyCount()); }
int Physics2D::colliderCount() { return static_cast<int>(PhysicsWorld::Get().colliderCount()); }

}  // namespace engine
