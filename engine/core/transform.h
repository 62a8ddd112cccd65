// Position, rotation about z and scale of a GameObject, and its place among parent and children.
//   child.transform().SetParent(&parent.transform(), /*worldPositionStays=*/false);
//   Transform* hp = root.transform().Find("Body/HpBar");
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

/// A 2D affine map (x' = a x + c y + tx, y' = b x + d y + ty), with z carried along additively.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    Vec3 ApplyVector(Vec3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, v.z}; }
    Affine2D operator*(const Affine2D& o) const;
    Affine2D Inverse() const;
    /// The axis-aligned box around the four mapped corners of `r`.
    Rect TransformRect(const Rect& r) const;
    static Affine2D TRS(Vec3 t, float rotDeg, Vec3 s);
};

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    // ---- local placement ----
    /// Position relative to the parent. A RectTransform derives it from its anchors and anchored position.
    virtual Vec3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vec3 p);
    /// Rotation about z in degrees.
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    // ---- world placement (computed through the parents) ----
    Vec3 position() const;
    void SetPosition(Vec3 p);
    float rotation() const;
    void SetRotation(float degrees);
    /// World scale as the product of the scales up the chain (ignores skew).
    Vec3 lossyScale() const;
    /// Moves by a world offset.
    void Translate(Vec3 delta) { SetPosition(position() + delta); }
    /// Turns about z by degrees.
    void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }
    Vec3 right() const;
    Vec3 up() const;
    /// Maps a local point to world space, and back.
    Vec3 TransformPoint(Vec3 p) const { return localToWorld().Apply(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return localToWorld().Inverse().Apply(p); }
    Vec3 TransformVector(Vec3 v) const { return localToWorld().ApplyVector(v); }
    /// The local-to-world matrix. Kept from one call to the next while nothing in the chain of plain transforms
    /// up to the root has moved (a transform's version changes with any placement change of it or a parent),
    /// so a world position costs one matrix product; a chain with a RectTransform, whose anchors change
    /// without notice, is computed afresh each time.
    const Affine2D& localToWorld() const;
    /// The world-to-local matrix, the inverse of localToWorld(); kept alongside it on the same terms, so placing
    /// many children of one standing parent inverts its matrix once.
    Affine2D worldToLocal() const;

    // ---- hierarchy ----
    Transform* parent() const { return parent_; }
    /// Reparents; with worldPositionStays the world placement is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Finds a descendant by a "a/b/c" path of names (direct children at each step), or nullptr. The last
    /// few names asked of a transform are kept with their answers until its children or their names change.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    /// Changes with every placement change of this transform or a parent (layouts and physics listen). It is the
    /// sum of the changes counted up the chain, so a move touches none of the children: they see it when read.
    uint32_t version() const {
        uint32_t v = version_;
        for (const Transform* p = parent_; p; p = p->parent_) v += p->version_;
        return v;
    }
    /// Counts the descendants that left this subtree (destroyed, or moved under a parent outside it): while it
    /// stays the same, whatever was found under this transform is still under it, so still alive.
    uint32_t departures() const { return departures_; }
    /// True for a RectTransform (a cheaper test than a dynamic_cast, for the per-frame UI walks).
    bool isRectTransform() const { return isRectTransform_; }

protected:
    /// The stored local position, whatever a subclass derives from it.
    Vec3 rawLocalPosition() const { return localPosition_; }
    void SetRawLocalPosition(Vec3 p) { localPosition_ = p; }
    virtual void OnTransformParentChanged() {}
    virtual void OnChildrenChanged() {}
    void Touch() { ++version_; }

private:
    // The inverse of world_, which localToWorld() has just made current and kept.
    const Affine2D& KeptInverse() const;
    // localToWorld() with its kept-matrix check where the caller is (the common case costs no call).
    inline const Affine2D& CurrentWorld() const;
    // The first direct child named `name`, or nullptr, through the kept answers.
    Transform* FindChild(std::string_view name) const;
    // After a change of parent: moves version() on from `before`, its value under the old parent (the new chain's
    // sum could be any value, even one a reader has kept).
    void KeepVersionAcrossParents(uint32_t before) { version_ += before + 1 - version(); }
    // The children list or a child's name changed: kept answers of Find no longer hold.
    void ChildrenChanged() { ++childrenVersion_; }
    // A child is leaving this transform (destroyed or moved away): it leaves the subtree of every transform up
    // the chain.
    void ChildLeaving() {
        ChildrenChanged();
        for (Transform* t = this; t; t = t->parent_) ++t->departures_;
    }

private:
    friend class GameObject;
    friend class World;
    // Answers of FindChild, each valid while childrenVersion_ is what it was when it was found; made on the first
    // lookup (most transforms are never asked).
    struct FoundChildren;
    std::vector<Transform*> children_;
    mutable std::unique_ptr<FoundChildren> found_;
    uint32_t childrenVersion_ = 0;
    // What a world position reads, of this transform and of each parent up the chain, fills the next cache
    // line (the block is line-aligned in the object pool, and the fields above end on a line): in a crowd of
    // thousands of transforms each read is a line fetched.
    Transform* parent_ = nullptr;
    uint32_t version_ = 0;  // this transform's own placement changes; version() adds the parents'
    mutable uint32_t worldVersion_ = 0;
    Vec3 localPosition_{};
    mutable Affine2D world_;
    uint32_t departures_ = 0;          // read by every animator at every apply
    mutable bool worldKept_ = false;   // world_ holds the matrix of version worldVersion_
    mutable bool chainPlain_ = false;  // no RectTransform from here to the root, as of the last computation

protected:
    bool isRectTransform_ = false;

private:
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    mutable Affine2D inverse_;
    mutable uint32_t inverseVersion_ = 0;
    mutable bool inverseKept_ = false;  // inverse_ is the inverse of world_ at version inverseVersion_
};

}  // namespace engine
