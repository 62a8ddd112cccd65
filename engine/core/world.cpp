#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <bit>

#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/core/rect_transform.h"
#include "engine/task/cancellation.h"
#include "engine/time/time.h"

namespace engine {

// ------------------------------------------------------------------ Object

namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object()
    : life_(std::allocate_shared<detail::LifeToken>(detail::SmallObjectAllocator<detail::LifeToken>{})),
      id_(g_nextId++) {
    life_->object = this;
}
Object::~Object() { life_->object = nullptr; }

void Object::Destroy(Object* obj, float delay) {
    if (!obj || !obj->IsAlive()) return;
    World::Get().RequestDestroy(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj || !obj->IsAlive()) return;
    World::Get().DestroyNow(obj);
}

void DestroyAllChildren(Transform& parent) {
    for (auto* child : parent.children()) Object::Destroy(child->gameObject());
}

// ------------------------------------------------------------------ Component

Component::~Component() = default;

const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    World::Get().SetComponentEnabled(this, enabled);
}

CancellationToken Component::destroyCancellationToken() {
    if (!destroyCts_) destroyCts_ = std::make_unique<CancellationTokenSource>();
    if (destroyed_) destroyCts_->Cancel();
    return destroyCts_->Token();
}

CancellationToken Component::disableCancellationToken() {
    if (!disableCts_ || disableCts_->IsCancellationRequested()) disableCts_ = std::make_unique<CancellationTokenSource>();
    if (!activeAndEnabled_ && awoken_) disableCts_->Cancel();
    return disableCts_->Token();
}

// ------------------------------------------------------------------ GameObject

GameObject::GameObject(std::string name, bool ui) : name_(std::move(name)) {
    std::unique_ptr<Transform> t;
    if (ui)
        t = std::make_unique<RectTransform>();
    else
        t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->transform_ = t.get();
    t->awoken_ = true;
    t->activeAndEnabled_ = true;
    transform_ = t.get();
    // Room for the transform and a few components, so building a part does not regrow the list.
    components_.reserve(4);
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return World::Get().NewObject(std::move(name), false, parent);
}

GameObject& GameObject::CreateUI(std::string name, Transform* parent) {
    return World::Get().NewObject(std::move(name), true, parent);
}

void GameObject::SetName(std::string name) {
    name_ = std::move(name);
    // A parent's Find answers by name.
    if (Transform* p = transform_->parent_) p->ChildrenChanged();
}

RectTransform* GameObject::rectTransform() const { return RectTransform::Of(transform_); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    World::Get().RefreshActive(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->transform_ = transform_;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    World::Get().OnComponentAdded(c);
}

std::vector<Component*> GameObject::GetAllComponents() const {
    std::vector<Component*> out;
    for (auto& c : components_)
        if (!c->destroyed_) out.push_back(c.get());
    return out;
}

// ------------------------------------------------------------------ World

World& World::Get() {
    static World* world = new World();  // never destroyed: static destructors may still touch objects
    return *world;
}

GameObject& World::NewObject(std::string name, bool ui, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), ui));
    GameObject& go = *owned;
    go.worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        go.transform_->parent_ = parent;
        if (parent->children_.capacity() == 0) parent->children_.reserve(4);
        parent->children_.push_back(go.transform_);
        parent->ChildrenChanged();
        parent->OnChildrenChanged();
        go.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    }
    return go;
}

namespace {
// The hook may have destroyed its own component before throwing: only name it when nothing was destroyed.
std::string HookOwnerName(Component* c, bool mayBeGone) {
    if (mayBeGone) return "a destroyed object";
    return "'" + c->gameObject().name() + "'";
}
}  // namespace

template <class F>
void World::Guarded(Component* c, const char* what, F&& fn) {
    TaskOwnerScope scope(c);
    uint64_t destroysBefore = destroyCount_;
    try {
        fn();
    } catch (const std::exception& ex) {
        Log::Error("{} of {} threw: {}", what, HookOwnerName(c, destroyCount_ != destroysBefore), ex.what());
    } catch (...) {
        Log::Error("{} of {} threw an unknown exception", what, HookOwnerName(c, destroyCount_ != destroysBefore));
    }
}

void World::Invoke(Component* c, void (Component::*fn)(), const char* what) {
    Guarded(c, what, [c, fn] { (c->*fn)(); });
}

struct World::WalkScope {
    World& w;
    explicit WalkScope(World& world) : w(world) { ++w.walkDepth_; }
    ~WalkScope() {
        if (--w.walkDepth_ == 0) w.diedInWalk_.clear();
    }
};

bool World::DiedSince(const Object* o, size_t mark) const {
    for (size_t i = mark; i < diedInWalk_.size(); ++i)
        if (diedInWalk_[i] == o) return true;
    return false;
}

void World::NoteDeath(Object* o) {
    o->MarkDead();
    if (walkDepth_ > 0) diedInWalk_.push_back(o);
}

void World::ActivateComponent(Component* c) {
    if (c->destroyed_ || c->pendingBuild_) return;
    // Awake and OnEnable may destroy their own object at once: check after each.
    WalkScope walk(*this);
    size_t mark = diedInWalk_.size();
    if (!c->awoken_) {
        c->awoken_ = true;
        Invoke(c, &Component::Awake, "Awake");
        if (DiedSince(c, mark) || c->destroyed_ || !c->gameObject_->activeInHierarchy_) return;
    }
    if (c->enabled_ && !c->activeAndEnabled_) {
        c->activeAndEnabled_ = true;
        NoteFrameState(c);
        Invoke(c, &Component::OnEnable, "OnEnable");
        if (DiedSince(c, mark) || c->destroyed_) return;
        if (!c->started_ && !c->startQueued_ && c->wantsFrameCalls_) {
            c->startQueued_ = true;
            startQueue_.push_back({c, c->lifeToken()});
        }
    }
}

void World::DeactivateComponent(Component* c) {
    if (!c->activeAndEnabled_) return;
    c->activeAndEnabled_ = false;
    NoteFrameState(c);
    if (c->disableCts_) c->disableCts_->Cancel();
    Invoke(c, &Component::OnDisable, "OnDisable");
}

void World::OnComponentAdded(Component* c) {
    if (c->wantsFrameCalls_) {
        c->behaviourSlot_ = behaviours_.size();
        behaviours_.push_back(c);
        if (behaviours_.size() > phaseBits_[0].size() * 64)
            for (auto& bits : phaseBits_) bits.push_back(0);
    }
    if (buildDepth_ > 0) {
        c->pendingBuild_ = true;
        buildPending_.push_back({c, c->lifeToken()});
        return;
    }
    if (c->gameObject_->activeInHierarchy_) ActivateComponent(c);
}

void World::SetComponentEnabled(Component* c, bool enabled) {
    c->enabled_ = enabled;
    if (c->pendingBuild_ || !c->gameObject_->activeInHierarchy_) return;
    if (enabled)
        ActivateComponent(c);
    else
        DeactivateComponent(c);
}

namespace {
// A snapshot walked while handlers may change what it was taken from. A small one (a part with a sprite, a
// pawn's root) lives in the caller's frame; a larger one goes on top of a kept buffer, used as a stack (a
// handler may switch other objects meanwhile) and read by index, as nested walks may move the buffer.
template <class T, size_t N>
class Snapshot {
public:
    explicit Snapshot(std::vector<T>& spill) : spill_(spill), base_(spill.size()) {}
    ~Snapshot() {
        if (count_ > N) spill_.resize(base_);
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    /// Takes `count` entries, `at(i)` giving the i-th.
    template <class At>
    void Fill(size_t count, At&& at) {
        count_ = count;
        if (count <= N)
            for (size_t i = 0; i < count; ++i) local_[i] = at(i);
        else
            for (size_t i = 0; i < count; ++i) spill_.push_back(at(i));
    }
    size_t size() const { return count_; }
    T operator[](size_t i) const { return count_ <= N ? local_[i] : spill_[base_ + i]; }

private:
    std::vector<T>& spill_;
    size_t base_;
    size_t count_ = 0;
    T local_[N];
};
}  // namespace

void World::RefreshActive(GameObject* go) {
    bool parentActive = !go->transform_->parent_ || go->transform_->parent_->gameObject().activeInHierarchy_;
    bool now = go->activeSelf_ && parentActive;
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    // Handlers may destroy this object, its components or its children while we walk: walk a snapshot and
    // skip what died. Components added meanwhile already saw the new state when they were attached.
    WalkScope walk(*this);
    size_t mark = diedInWalk_.size();
    {
        // Every component but the transform, which is always first.
        const auto& comps = go->components_;
        Snapshot<Component*, 8> snapshot(activeComps_);
        snapshot.Fill(comps.size() - 1, [&comps](size_t i) { return comps[i + 1].get(); });
        for (size_t i = 0; i < snapshot.size(); ++i) {
            Component* c = snapshot[i];
            if (DiedSince(c, mark)) continue;
            if (now)
                ActivateComponent(c);
            else
                DeactivateComponent(c);
            if (DiedSince(go, mark) || go->activeInHierarchy_ != now) return;  // destroyed, or flipped back by a handler
        }
    }
    const auto& children = go->transform_->children_;
    if (children.empty()) return;
    // Children that died before this snapshot are no longer among them; an address in it may be a new object's.
    size_t childMark = diedInWalk_.size();
    Snapshot<GameObject*, 8> snapshot(activeChildren_);
    snapshot.Fill(children.size(), [&children](size_t i) { return &children[i]->gameObject(); });
    for (size_t i = 0; i < snapshot.size(); ++i) {
        GameObject* child = snapshot[i];
        if (!DiedSince(child, childMark) && child->transform_->parent_ == go->transform_) RefreshActive(child);
    }
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
    if (--buildDepth_ > 0) return;
    // The list is taken out (Awake and OnEnable may build more, which their own EndBuild handles) and left
    // behind empty with a kept buffer, so each spawn does not grow a fresh one.
    std::vector<std::pair<Component*, std::shared_ptr<detail::LifeToken>>> pending;
    pending.swap(buildPendingSpare_);
    pending.swap(buildPending_);
    for (auto& [c, life] : pending)
        if (life->object) c->pendingBuild_ = false;
    for (auto& [c, life] : pending)
        if (life->object && !c->destroyed_ && c->gameObject_->activeInHierarchy_) ActivateComponent(c);
    pending.clear();
    if (pending.capacity() > buildPendingSpare_.capacity()) buildPendingSpare_.swap(pending);
}

void World::RunStart() {
    // Start may create components that start in the same pass (the queue grows while we walk it).
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        // Read in place: Start may grow the queue, but the entry is not needed once Start is called.
        Component* c = startQueue_[i].c;
        if (!startQueue_[i].life->object || c->destroyed_) continue;
        if (!c->activeAndEnabled_) {
            c->startQueued_ = false;  // re-queued by its next OnEnable
            continue;
        }
        c->started_ = true;
        c->startQueued_ = false;
        NoteFrameState(c);
        Invoke(c, &Component::Start, "Start");
    }
    startQueue_.clear();
}

namespace {
constexpr int kUpdatePhase = 0, kFixedUpdatePhase = 1, kLateUpdatePhase = 2;
}  // namespace

void World::SetPhaseBits(size_t slot, uint8_t phases) {
    // Phase p's bit stands for the skip flag 1 << p.
    static_assert(Component::kSkipsUpdate == 1 << kUpdatePhase &&
                  Component::kSkipsFixedUpdate == 1 << kFixedUpdatePhase &&
                  Component::kSkipsLateUpdate == 1 << kLateUpdatePhase);
    uint64_t bit = uint64_t{1} << (slot & 63);
    for (int p = 0; p < kPhaseCount; ++p) {
        uint64_t& word = phaseBits_[p][slot >> 6];
        word = (phases >> p) & 1 ? word | bit : word & ~bit;
    }
}

void World::NoteFrameState(Component* c) {
    if (c->behaviourSlot_ == SIZE_MAX) return;
    bool runs = c->activeAndEnabled_ && c->started_;
    SetPhaseBits(c->behaviourSlot_, runs ? static_cast<uint8_t>(~c->skipsFrameCalls_ & 7) : 0);
}

template <int Phase, class F>
void World::RunPhase(const char* what, F&& call) {
    constexpr uint8_t skip = 1 << Phase;
    const std::vector<uint64_t>& bits = phaseBits_[Phase];
    // Slots are visited in order and each word is read again after every call: a call may switch later
    // components on or off, or add new ones at the end, and the phase then meets them as a walk over every
    // slot would.
    size_t next = 0;
    while ((next >> 6) < bits.size()) {
        size_t w = next >> 6;
        uint64_t word = bits[w] & (~uint64_t{0} << (next & 63));
        if (!word) {
            next = (w + 1) << 6;
            continue;
        }
        size_t i = (w << 6) + static_cast<size_t>(std::countr_zero(word));
        next = i + 1;
        Component* c = behaviours_[i];
        if (c->skipsFrameCalls_ & skip) {  // its class kept the empty call, found out last time
            phaseBits_[Phase][w] &= ~(uint64_t{1} << (i & 63));
            continue;
        }
        Guarded(c, what, [c, &call] { call(c); });
    }
}

void World::RunUpdate() {
    RunPhase<kUpdatePhase>("Update", [](Component* c) { c->Update(); });
}

void World::RunFixedUpdate() {
    RunPhase<kFixedUpdatePhase>("FixedUpdate", [](Component* c) { c->FixedUpdate(); });
}

void World::RunLateUpdate() {
    RunPhase<kLateUpdatePhase>("LateUpdate", [](Component* c) { c->LateUpdate(); });
}

void World::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Component* c = behaviours_[i]; c && c->awoken_) {
            Guarded(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
        }
}

void World::SendApplicationFocus(bool focused) {
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Component* c = behaviours_[i]; c && c->awoken_) {
            Guarded(c, "OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
        }
}

void World::SendApplicationQuit() {
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Component* c = behaviours_[i]; c && c->awoken_) Invoke(c, &Component::OnApplicationQuit, "OnApplicationQuit");
}

void World::RemoveBehaviour(Component* c) {
    if (c->behaviourSlot_ != SIZE_MAX && c->behaviourSlot_ < behaviours_.size() &&
        behaviours_[c->behaviourSlot_] == c) {
        behaviours_[c->behaviourSlot_] = nullptr;
        SetPhaseBits(c->behaviourSlot_, 0);
        behavioursDirty_ = true;
    }
    c->behaviourSlot_ = SIZE_MAX;
}

void World::CompactBehaviours() {
    if (!behavioursDirty_) return;
    size_t w = 0;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        if (!behaviours_[i]) continue;
        behaviours_[w] = behaviours_[i];
        behaviours_[w]->behaviourSlot_ = w;
        ++w;
    }
    behaviours_.resize(w);
    behavioursDirty_ = false;
    for (auto& bits : phaseBits_) bits.assign((w + 63) / 64, 0);
    for (Component* c : behaviours_) NoteFrameState(c);
}

void World::RequestDestroy(Object* obj, float delay) {
    if (delay <= 0) {
        if (obj->destroyRequested_) return;
        obj->destroyRequested_ = true;
    }
    destroyQueue_.push_back({obj, obj->lifeToken(), Time::timeAsDouble() + (delay > 0 ? delay : 0)});
}

void World::FlushDestroys() {
    double now = Time::timeAsDouble();
    // Destroys requested by OnDestroy handlers run in this same flush.
    // The split reuses kept buffers, so a queue holding only later destroys costs no allocation per frame.
    // They are taken out while in use, so a flush started from a destroy handler gets buffers of its own.
    std::vector<DestroyEntry> due = std::move(flushDue_), later = std::move(flushLater_);
    for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
        due.clear();
        later.clear();
        for (auto& e : destroyQueue_) (e.due <= now + 1e-9 ? due : later).push_back(std::move(e));
        destroyQueue_.swap(later);
        if (due.empty()) break;
        for (auto& e : due)
            if (e.life->object) DestroyNow(e.obj);
    }
    due.clear();
    later.clear();
    flushDue_ = std::move(due);
    flushLater_ = std::move(later);
    CompactBehaviours();
}

namespace {
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};
}  // namespace

void World::DestroyNow(Object* obj) {
    GameObject* go = dynamic_cast<GameObject*>(obj);
    Component* c = go ? nullptr : dynamic_cast<Component*>(obj);
    if (c && c == c->gameObject_->transform_) {
        go = c->gameObject_;  // destroying a transform destroys its object
        c = nullptr;
    }
    if (go && go->destroying_) return;
    if (c && (c->destroyed_ || c->gameObject_->destroying_)) return;  // its object's destroy takes it
    if (!go && !c) return;
    if (destroyDepth_ > 0) {
        // Asked for by a handler of a running destroy, which may still be walking this object or its
        // parents: freeing it now would pull memory from under that walk. Done at the end of the frame.
        RequestDestroy(go ? static_cast<Object*>(go) : c, 0);
        return;
    }
    if (go)
        DestroyObjectNow(go);
    else
        DestroyComponentNow(c);
}

void World::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    DepthGuard depth(destroyDepth_);
    ++destroyCount_;
    DeactivateComponent(c);
    c->destroyed_ = true;
    ++c->gameObject_->componentsVersion_;
    if (c->destroyCts_) c->destroyCts_->Cancel();
    if (c->awoken_) Invoke(c, &Component::OnDestroy, "OnDestroy");
    RemoveBehaviour(c);
    GameObject* go = c->gameObject_;
    NoteDeath(c);
    auto& comps = go->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) {
            auto owned = std::move(*it);
            comps.erase(it);
            owned.reset();
            break;
        }
}

namespace {
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (auto* child : go->transform().children()) CollectSubtree(&child->gameObject(), out);
}
}  // namespace

void World::DestroyObjectNow(GameObject* go) {
    if (go->destroying_) return;
    DepthGuard depth(destroyDepth_);
    ++destroyCount_;
    // The subtree is the top of a kept buffer, used as a stack (an orphan left by a handler is destroyed
    // from inside this call) and read by index, as a nested call may move it.
    struct Release {
        std::vector<GameObject*>& buffer;
        size_t base;
        ~Release() { buffer.resize(base); }
    } release{destroySubtree_, destroySubtree_.size()};
    const size_t base = release.base;
    CollectSubtree(go, destroySubtree_);
    const size_t end = destroySubtree_.size();
    for (size_t k = base; k < end; ++k) {
        GameObject* o = destroySubtree_[k];
        o->destroying_ = true;
        o->destroyRequested_ = true;
    }
    // OnDisable on everything active, then OnDestroy on everything that woke up.
    for (size_t k = base; k < end; ++k) {
        GameObject* o = destroySubtree_[k];
        for (size_t i = 0; i < o->components_.size(); ++i) DeactivateComponent(o->components_[i].get());
    }
    for (size_t k = base; k < end; ++k) {
        GameObject* o = destroySubtree_[k];
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            if (c->destroyCts_) c->destroyCts_->Cancel();
            if (c->awoken_ && c != o->transform_) Invoke(c, &Component::OnDestroy, "OnDestroy");
        }
    }
    // Detach the subtree's root from its parent.
    if (Transform* p = go->transform_->parent_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), go->transform_), sib.end());
        p->ChildLeaving();
        uint32_t before = go->transform_->version();
        go->transform_->parent_ = nullptr;
        go->transform_->KeepVersionAcrossParents(before);
        if (p->gameObject().IsAlive() && !p->gameObject().destroying_) p->OnChildrenChanged();
    }
    // Release children before parents.
    for (size_t k = end; k-- > base;) {
        GameObject* o = destroySubtree_[k];
        // Children added by OnDestroy handlers would be orphaned: destroy them with the subtree.
        for (auto* child : std::vector<Transform*>(o->transform_->children_))
            if (!child->gameObject().destroying_) DestroyObjectNow(&child->gameObject());
        // Parents are released after their children, and a handler may have moved this object under a parent
        // that lives on: leave no pointer to it in either.
        if (Transform* p = o->transform_->parent_) {
            auto& sib = p->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), o->transform_), sib.end());
            p->ChildLeaving();
            uint32_t before = o->transform_->version();
            o->transform_->parent_ = nullptr;
            o->transform_->KeepVersionAcrossParents(before);
            if (!p->gameObject().destroying_) p->OnChildrenChanged();
        }
        for (auto& c : o->components_) {
            RemoveBehaviour(c.get());
            NoteDeath(c.get());
        }
        NoteDeath(o);
        size_t idx = o->worldIndex_;
        if (idx < objects_.size() && objects_[idx].get() == o) {
            std::unique_ptr<GameObject> owned = std::move(objects_[idx]);
            if (idx != objects_.size() - 1) {
                objects_[idx] = std::move(objects_.back());
                objects_[idx]->worldIndex_ = idx;
            }
            objects_.pop_back();
            owned.reset();
        }
    }
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_) out.push_back(o.get());
    std::sort(out.begin(), out.end(),
              [](GameObject* a, GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return out;
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform_->parent_) out.push_back(o.get());
    std::sort(out.begin(), out.end(),
              [](GameObject* a, GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return out;
}

void World::Reset() {
    for (auto* root : Roots())
        if (root->IsAlive()) DestroyObjectNow(root);
    objects_.clear();
    behaviours_.clear();
    for (auto& bits : phaseBits_) bits.clear();
    behavioursDirty_ = false;
    startQueue_.clear();
    destroyQueue_.clear();
    buildPending_.clear();
    buildDepth_ = 0;
}

}  // namespace engine
