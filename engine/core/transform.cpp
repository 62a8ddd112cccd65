/*
 * Composes local position, rotation and scale along the parent chain into world matrices, and maps
 * world values back to local ones. Setters store a local value and call Touch; localToWorld then
 * compares version() with the version its kept matrix was built at and rebuilds on a mismatch.
 * Transforms with a RectTransform at or above them are recomputed on each call instead. SetParent
 * relinks the child lists on both sides, and child lookups by name are remembered until
 * childrenVersion_ moves on.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

// A pawn is asked for a handful of children by name (its hit point, its HUD anchor, its base, its body).
struct Transform::FoundChildren {
    struct Entry {
        std::string name;
        Transform* child = nullptr;
        uint32_t childrenVersion = 0;
        bool known = false;
    };
    Entry entries[4];
    int next = 0;  // the entry the next new answer replaces
};

// The right operand acts first. A parent scaled by 2 at x 10 and a child at x 3 give tx = 2 * 3 +
// 10 = 16. Depth is simply added, untouched by scale.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    Affine2D r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.tz = tz + o.tz;
    return r;
}

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    Affine2D r;
    // A scale of 0 on an axis has no inverse, so just the translation is undone. The limit applies
    // to the product of both scales: 0.001 on each axis gives 0.000001 and is still inverted.
    if (std::fabs(det) < 1e-12f) {
        r.tx = -tx;
        r.ty = -ty;
        r.tz = -tz;
        return r;
    }
    float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Uses the inverted r.a to r.d, so those must be set first. For scale 2 and tx 10 this gives
    // -5, and x 16 maps back to 16 * 0.5 - 5 = 3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.tz = -tz;
    return r;
}

Rect Affine2D::TransformRect(const Rect& r) const {
    Vec3 c[4] = {Apply({r.xMin(), r.yMin()}), Apply({r.xMax(), r.yMin()}), Apply({r.xMax(), r.yMax()}),
                 Apply({r.xMin(), r.yMax()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Affine2D Affine2D::TRS(Vec3 t, float rotDeg, Vec3 s) {
    // Most objects never turn: skip the trigonometry for them (every world position walks the parents).
    float rad = rotDeg * Mathf::Deg2Rad;
    float cs = rotDeg == 0 ? 1.0f : std::cos(rad), sn = rotDeg == 0 ? 0.0f : std::sin(rad);
    Affine2D m;
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
    m.tx = t.x;
    m.ty = t.y;
    m.tz = t.z;
    return m;
}

Transform::Transform() { wantsFrameCalls_ = false; }
// Defined where FoundChildren is complete, as deleting the one found_ owns requires.
Transform::~Transform() = default;

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Touch();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
}

// Reuses world_ while its version matches. A RectTransform derives its position from public fields
// that can change without a Touch, which no version would reveal, so a matrix with one in its
// chain is never marked as kept.
const Affine2D& Transform::localToWorld() const {
    uint32_t version = this->version();
    if (worldKept_ && worldVersion_ == version) return world_;
    Affine2D local = Affine2D::TRS(localPosition(), localRotation_, localScale_);
    bool plain = !isRectTransform_;
    if (parent_) {
        world_ = parent_->localToWorld() * local;
        // The parent's chainPlain_ is current because its localToWorld() has just run.
        plain = plain && parent_->chainPlain_;
    } else {
        world_ = local;
    }
    chainPlain_ = plain;
    worldVersion_ = version;
    worldKept_ = plain;
    return world_;
}

Affine2D Transform::worldToLocal() const {
    const Affine2D& world = localToWorld();
    if (!worldKept_) return world.Inverse();
    return KeptInverse();
}

const Affine2D& Transform::KeptInverse() const {
    if (!inverseKept_ || inverseVersion_ != worldVersion_) {
        inverse_ = world_.Inverse();
        inverseVersion_ = worldVersion_;
        inverseKept_ = true;
    }
    return inverse_;
}

const Affine2D& Transform::CurrentWorld() const {
    return worldKept_ && worldVersion_ == version() ? world_ : localToWorld();
}

Vec3 Transform::position() const {
    // A plain transform's local position is its own field: no virtual call for it.
    Vec3 local = isRectTransform_ ? localPosition() : localPosition_;
    return parent_ ? parent_->CurrentWorld().Apply(local) : local;
}

void Transform::SetPosition(Vec3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    const Affine2D& world = parent_->CurrentWorld();
    // worldKept_ is read after CurrentWorld() has refreshed it. A kept parent shares one stored
    // inverse among its children; otherwise the matrix is inverted on the spot.
    Vec3 local = parent_->worldKept_ ? parent_->KeptInverse().Apply(p) : world.Inverse().Apply(p);
    if (isRectTransform_) {
        SetLocalPosition(local);
        return;
    }
    localPosition_ = local;
    Touch();
}

float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void Transform::SetRotation(float degrees) {
    SetLocalRotation(parent_ ? degrees - parent_->rotation() : degrees);
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    return Vec3::Scale(parent_->lossyScale(), localScale_);
}

Vec3 Transform::right() const {
    float r = rotation() * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r), 0};
}
Vec3 Transform::up() const {
    float r = rotation() * Mathf::Deg2Rad;
    return {-std::sin(r), std::cos(r), 0};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    Vec3 wp{}, ws{};
    float wr = 0;
    // Read while the old parent is still linked, since all three walk the parent chain.
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    uint32_t before = version();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        parent_->ChildLeaving();
        parent_->OnChildrenChanged();
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        parent_->ChildrenChanged();
        parent_->OnChildrenChanged();
    }
    KeepVersionAcrossParents(before);
    if (worldPositionStays) {
        if (parent_) {
            Vec3 ps = parent_->lossyScale();
            // World scale 6 under a parent of scale 2 becomes 3; a parent scale of 0 keeps the
            // world value instead of dividing by it.
            localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z};
            localRotation_ = wr - parent_->rotation();
            // Goes through the virtual setter, so a RectTransform turns the point into
            // anchoredPosition against its new parent's rectangle.
            SetLocalPosition(parent_->localToWorld().Inverse().Apply(wp));
        } else {
            localScale_ = ws;
            localRotation_ = wr;
            SetLocalPosition(wp);
        }
    }
    // Needed even when the local values are kept, because the new parent gives them a different
    // world matrix.
    Touch();
    OnTransformParentChanged();
    World::Get().RefreshActive(&gameObject());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index];
}

Transform* Transform::FindChild(std::string_view name) const {
    if (!found_) found_ = std::make_unique<FoundChildren>();
    // Misses are remembered as well, with a null child, so repeating a failed lookup scans no
    // children while its entry lasts and childrenVersion_ stays the same.
    for (const FoundChildren::Entry& e : found_->entries)
        if (e.known && e.childrenVersion == childrenVersion_ && e.name == name) return e.child;
    Transform* hit = nullptr;
    for (auto* c : children_)
        if (c->gameObject().name() == name) {
            hit = c;
            break;
        }
    FoundChildren::Entry& e = found_->entries[found_->next];
    found_->next = (found_->next + 1) % static_cast<int>(std::size(found_->entries));
    e.name.assign(name);
    e.child = hit;
    e.childrenVersion = childrenVersion_;
    e.known = true;
    return hit;
}

// For "base/gun" it finds base, cuts the path to gun and searches there. An empty path returns
// this transform, a trailing slash is ignored, and a leading one asks for a child with an empty
// name.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        const Transform* next = cur->FindChild(path.substr(0, slash));
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        auto roots = World::Get().Roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (&roots[i]->transform() == this) return static_cast<int>(i);
        return 0;
    }
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after this transform is taken out, so the index counts among its siblings: A moved
    // to 1 in A, B, C gives B, A, C. It also makes INT32_MAX mean the end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    parent_->ChildrenChanged();
    parent_->OnChildrenChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as its own child here; a null other gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace engine
