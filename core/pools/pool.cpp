/*
 * Connects a generic RecyclePool to scene objects: the store decides which object is reused, kept
 * or dropped, and this component supplies the callbacks that create, activate, reset and destroy
 * it. Get and Release go through the store, which calls back into Create and Recycle. Objects are
 * held by weak references, so each use checks that the object still exists.
 */
#include "core/pools/pool.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

void Pool::PoolInit(const engine::Template* poolObject, int poolMaxSize, engine::Transform* poolParent,
                    PoolRelease poolRelease, ObjectAction action) {
    // The old objects go first, while the store that knows them still exists; MakeStore then
    // replaces that store.
    if (mPool) mPool->DestroyPool();
    poolObject_.reset();
    // The pool keeps its own copy, so the caller's template needn't outlive this call.
    if (poolObject) poolObject_ = *poolObject;
    poolMaxSize_ = poolMaxSize;
    poolParent_ = poolParent;
    poolRelease_ = poolRelease;
    action_ = std::move(action);
    MakeStore();
}

void Pool::SetPoolMaxSize(int poolMaxSize) {
    poolMaxSize_ = poolMaxSize;
    if (mPool) mPool->SetMaxSize(poolMaxSize);
}

void Pool::MakeStore() {
    // The store's callbacks reach this component through a weak handle: items may outlive it.
    engine::Ref<Pool> self = this;
    mPool = std::make_unique<RecyclePool<ObjectRef>>(
        poolMaxSize_, [self] { return self ? self->Create() : ObjectRef(); },
        [](const ObjectRef& obj) {
            if (auto* go = obj.get()) go->SetActive(true);
        },
        [self](const ObjectRef& obj) {
            // When the object or the pool is already gone, the reset is skipped, but the store
            // still files the reference; Get sorts out dead ones later.
            if (auto* go = obj.get(); go && self) self->Recycle(*go);
        },
        [](const ObjectRef& obj) { engine::Object::Destroy(obj.get()); });
}

Pool::ObjectRef Pool::Create() {
    engine::Transform* parent = poolParent_.get();
    if (!poolObject_) {
        engine::Log::Error("pool '{}' has no template: handing out an empty object", name());
        engine::GameObject& empty = engine::GameObject::Create(kIdleName, parent);
        empty.transform().SetPosition({0, 0, 0});
        return ObjectRef(&empty);
    }
    return ObjectRef(&engine::Instantiate(*poolObject_, parent, {0, 0, 0}, 0));
}

engine::GameObject* Pool::Get() {
    // Without a PoolInit the store is made from the member defaults: no template, and an idle
    // limit of 0 unless SetPoolMaxSize raised it, so returned objects are destroyed instead of
    // kept.
    if (!mPool) MakeStore();
    // An idle object destroyed behind the pool's back is forgotten and the next one taken.
    for (size_t tries = mPool->pool().size() + 1; tries > 0; --tries) {
        // One try per idle object plus one for a new one: with three idle objects, all destroyed,
        // three tries discard them and the fourth creates.
        ObjectRef obj = mPool->GetObject();
        if (auto* go = obj.get()) return go;
        // GetObject has already listed the item as handed out, so without this a dead reference
        // would stay in HandedOut.
        mPool->Discard(obj);
    }
    return nullptr;
}

void Pool::Release(engine::GameObject* go) {
    if (!go || !mPool) return;
    mPool->RecycleObject(ObjectRef(go));
}

void Pool::Release(engine::GameObject* go, const ObjectAction& action) {
    if (go && action) action(*go);
    Release(go);
}

void Pool::ReleaseAll() {
    if (mPool) mPool->RecycleAllObjects();
}

void Pool::Dispose() {
    // The emptied store and the settings remain, so a later Get creates objects again.
    if (mPool) mPool->DestroyPool();
}

void Pool::Recycle(engine::GameObject& go) {
    auto destroyComponents = [&go] {
        for (engine::Component* c : go.GetAllComponents()) {
            // Transform and SpriteRenderer survive, as the reset below still needs the transform;
            // anything else added to the object is removed.
            if (dynamic_cast<engine::Transform*>(c) || dynamic_cast<engine::SpriteRenderer*>(c)) continue;
            engine::Object::Destroy(c);
        }
    };
    switch (poolRelease_) {
        case PoolRelease::Test:
        case PoolRelease::Nomel:
            break;
        case PoolRelease::AllComp:
            destroyComponents();
            break;
        case PoolRelease::AllChild:
            engine::DestroyAllChildren(go.transform());
            break;
        case PoolRelease::AllChildAndComp:
            destroyComponents();
            engine::DestroyAllChildren(go.transform());
            break;
        case PoolRelease::SetParent:
            go.transform().SetParent(poolParent_.get(), true);
            break;
        case PoolRelease::Other:
            if (action_) action_(go);
            // Leaves before the common reset, so in this mode the action alone must deactivate,
            // move or rename the object.
            return;
    }
    go.transform().SetPosition({0, 0, 0});
    go.transform().SetRotation(0);
    go.transform().SetLocalScale({1, 1, 1});
    go.SetActive(false);
    go.SetName(kIdleName);
}
