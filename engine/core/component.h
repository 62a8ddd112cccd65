// Components: behaviour attached to a GameObject, with the life cycle the frame loop drives.
//   class Spinner : public engine::Component {
//       void Update() override { transform().Rotate(90 * engine::Time::deltaTime()); }
//   };
//   go.AddComponent<Spinner>();
// Order per component: Awake (when added, or when its object first becomes active), OnEnable,
// Start (before its first Update, next frame at the earliest), Update/FixedUpdate/LateUpdate,
// OnDisable, OnDestroy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/task/cancellation.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    /// The object's transform (kept beside the object, as nearly every frame call asks for it).
    Transform& transform() const { return *transform_; }
    /// The object's name.
    const std::string& name() const;

    /// Enabled flag of this component (only behaviours can be switched off; Transform always is enabled).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// True when enabled and its object is active in the hierarchy.
    bool isActiveAndEnabled() const { return activeAndEnabled_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// A token cancelled when this component is destroyed.
    CancellationToken destroyCancellationToken();
    /// A token cancelled when this component is next disabled or destroyed (a fresh one after each cancel).
    CancellationToken disableCancellationToken();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine's own versions of the three frame calls do nothing but note that the class keeps them: the
    // frame loop then leaves the component out of that phase (an override never reaches them; the type of a
    // component never changes). An override therefore never calls them.
    virtual void Update() { skipsFrameCalls_ |= kSkipsUpdate; }
    virtual void FixedUpdate() { skipsFrameCalls_ |= kSkipsFixedUpdate; }
    virtual void LateUpdate() { skipsFrameCalls_ |= kSkipsLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    /// Transform and other passive components do not take part in per-frame calls.
    bool wantsFrameCalls_ = true;

private:
    friend class GameObject;
    friend class World;
    static constexpr uint8_t kSkipsUpdate = 1, kSkipsFixedUpdate = 2, kSkipsLateUpdate = 4;
    // The flags and the two links every frame call reads come right after the object's own fields, in the
    // same cache line; what only adding and removing read comes after.
    uint8_t skipsFrameCalls_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool activeAndEnabled_ = false;  // OnEnable has run and OnDisable has not
    bool destroyed_ = false;
    bool startQueued_ = false;
    bool pendingBuild_ = false;  // added inside a BuildScope that has not closed yet
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // its object's, which never changes
    size_t behaviourSlot_ = SIZE_MAX;
    std::unique_ptr<CancellationTokenSource> destroyCts_;
    std::unique_ptr<CancellationTokenSource> disableCts_;
};

}  // namespace engine
