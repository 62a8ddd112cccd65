// The world: owner of every GameObject, and the dispatcher of life-cycle calls for the frame loop.
// Game code rarely needs it directly; tests use Reset() between cases.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class World {
public:
    static World& Get();

    /// Destroys every object (kept-across-load ones too) without running a frame.
    void Reset();
    size_t objectCount() const { return objects_.size(); }
    /// All live objects in creation order (roots and children).
    std::vector<GameObject*> AllObjects() const;
    std::vector<GameObject*> Roots() const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_)
            if (o && (includeInactive || o->activeInHierarchy()))
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (o && (includeInactive || o->activeInHierarchy()))
                for (auto* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }

    // ---- driven by the frame loop ----
    void RunFixedUpdate();
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    /// Runs the destroys that are due (deferred ones and delayed ones whose time has come).
    void FlushDestroys();
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // ---- used by GameObject, Component and the scene code ----
    GameObject& NewObject(std::string name, bool ui, Transform* parent);
    void OnComponentAdded(Component* c);
    void RefreshActive(GameObject* go);
    void SetComponentEnabled(Component* c, bool enabled);
    void RequestDestroy(Object* obj, float delay);
    /// Destroys now, unless another destroy is running: then at the end of the frame (a destroy never
    /// frees objects that the running one is still walking).
    void DestroyNow(Object* obj);
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

private:
    World() = default;
    void DestroyObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void Invoke(Component* c, void (Component::*fn)(), const char* what);
    template <class F>
    void Guarded(Component* c, const char* what, F&& fn);
    template <int Phase, class F>
    void RunPhase(const char* what, F&& call);
    void CompactBehaviours();
    void RemoveBehaviour(Component* c);
    void NoteFrameState(Component* c);
    struct WalkScope;
    bool DiedSince(const Object* o, size_t mark) const;
    void NoteDeath(Object* o);
    void SetPhaseBits(size_t slot, uint8_t phases);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> behaviours_;  // per-frame receivers; null slots are compacted at the frame end
    bool behavioursDirty_ = false;
    // Per frame call (FixedUpdate, Update, LateUpdate), one bit per slot of behaviours_: set while that
    // component is enabled, active and started and its class is not known to keep the engine's empty call.
    // A phase walks the set bits only, so switched-off pooled objects cost nothing a frame; the bits follow
    // every change of those states at once, so a phase sees exactly the components a walk over all slots
    // would.
    static constexpr int kPhaseCount = 3;
    std::vector<uint64_t> phaseBits_[kPhaseCount];
    struct StartEntry {
        Component* c;
        std::shared_ptr<detail::LifeToken> life;
    };
    std::vector<StartEntry> startQueue_;
    struct DestroyEntry {
        Object* obj;
        std::shared_ptr<detail::LifeToken> life;
        double due;
    };
    std::vector<DestroyEntry> destroyQueue_;
    std::vector<DestroyEntry> flushDue_, flushLater_;  // FlushDestroys' split, kept between frames
    int buildDepth_ = 0;
    int destroyDepth_ = 0;         // destroys running now (handlers may ask for more)
    uint64_t destroyCount_ = 0;    // bumped by every destroy, so a hook can tell whether it may have died
    std::vector<std::pair<Component*, std::shared_ptr<detail::LifeToken>>> buildPending_, buildPendingSpare_;
    // RefreshActive's snapshots, used as stacks (a handler may switch other objects meanwhile), kept so that
    // switching pooled objects on and off allocates nothing.
    std::vector<Component*> activeComps_;
    std::vector<GameObject*> activeChildren_;
    // While objects are switched on or off (walkDepth_ > 0), the addresses of the objects and components
    // freed meanwhile, oldest first: a walk skips an entry of its snapshot found here after the place the
    // list had when the snapshot was taken. Holding a share of each entry's life token instead costs a cache
    // miss per component on every switch of a pooled object.
    std::vector<const Object*> diedInWalk_;
    std::vector<GameObject*> destroySubtree_;  // DestroyObjectNow's subtrees, a stack like the two above
    int walkDepth_ = 0;
    friend class Component;
};

}  // namespace engine
