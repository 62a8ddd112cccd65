// GameObject: a named node of the scene with a transform and components.
//   auto& go = engine::GameObject::Create("Enemy", &parent.transform());
//   auto& hp = go.AddComponent<Health>();
//   go.SetActive(false);
//   engine::Object::Destroy(go);          // at the end of the frame
// Objects are owned by the world; hold them across frames through Ref<GameObject>.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class RectTransform;
class GameObject;
void DontDestroyOnLoad(GameObject& go);

class GameObject : public Object {
public:
    /// Creates an object in the current scene, under `parent` when given (local placement zeroed).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// Same with a RectTransform, for UI elements.
    static GameObject& CreateUI(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    // ---- identity ----
    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer_ == layer) return;
        layer_ = layer;
        ++layerChanges_;
    }
    /// Counts layer changes of every object, so modules that cache layers (physics queries) see them.
    static uint32_t layerChangeCount() { return layerChanges_; }

    // ---- activity ----
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates; OnEnable/OnDisable run on every component whose effective state changes.
    void SetActive(bool active);

    // ---- components ----
    Transform& transform() const { return *transform_; }
    /// The transform as a RectTransform, or nullptr for a plain object.
    RectTransform* rectTransform() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
        static_assert(!std::is_base_of_v<Transform, T>, "the transform comes with the object");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    /// Exact type or a base type; the first match in order of addition.
    template <class T>
    T* GetComponent() const {
        // The answer to the last type asked for is kept until a component is added or destroyed: pawns are
        // asked for the same component over and over, and each dynamic_cast walks a class chain.
        const std::type_info* type = &typeid(T);
        if (lookupType_ == type && lookupVersion_ == componentsVersion_ &&
            (!lookupHit_ || !lookupHit_->destroyed_))
            return static_cast<T*>(lookupResult_);
        T* found = nullptr;
        Component* hit = nullptr;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found = t;
                    hit = c.get();
                    break;
                }
        lookupType_ = type;
        lookupVersion_ = componentsVersion_;
        lookupHit_ = hit;
        lookupResult_ = found;
        return found;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T& GetOrAddComponent() {
        if (auto* t = GetComponent<T>()) return *t;
        return AddComponent<T>();
    }
    /// Depth-first, self first. Inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform_->children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// Self first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            const GameObject& go = t->gameObject();
            if (!includeInactive && !go.activeInHierarchy_) continue;
            if (auto* c = go.GetComponent<T>()) return c;
        }
        return nullptr;
    }
    /// Every live component, transform first, in order of addition.
    std::vector<Component*> GetAllComponents() const;

    /// Whether this object is kept when another scene loads.
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    /// Changes whenever a component is added or destroyed, so engine modules can cache per-object lookups.
    uint32_t componentsVersion() const { return componentsVersion_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject&);
    GameObject(std::string name, bool ui);
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* child : transform_->children()) child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dontDestroyOnLoad_ = false;
    bool destroying_ = false;
    Transform* transform_ = nullptr;
    // From the recycled storage, as the components themselves: a spawn builds dozens of these lists.
    std::vector<std::unique_ptr<Component>, detail::SmallObjectAllocator<std::unique_ptr<Component>>> components_;
    size_t worldIndex_ = 0;
    uint32_t componentsVersion_ = 0;
    // GetComponent's last answer (see there). A component flagged destroyed while its object is being
    // destroyed does not change the version, hence the check of the hit itself.
    mutable uint32_t lookupVersion_ = 0;
    mutable const std::type_info* lookupType_ = nullptr;
    mutable Component* lookupHit_ = nullptr;
    mutable void* lookupResult_ = nullptr;
    static inline uint32_t layerChanges_ = 0;
};

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
