// A pool of scene objects made from one template: objects handed out are active, objects given back are
// reset by the pool's release mode and wait, inactive, for the next Get.
//   auto& pool = go.AddComponent<Pool>();
//   pool.PoolInit(coinTemplate, 200, &go.transform(), Pool::PoolRelease::Nomel, {});
//   engine::GameObject* coin = pool.Get();
//   pool.Release(coin);
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/pools/recycle_pool.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

class Pool : public engine::Component {
public:
    /// How an object that comes back is reset (every mode but Other ends with the common reset: world
    /// origin, no rotation, unit scale, inactive, the idle name).
    enum class PoolRelease {
        Test = 0,
        Nomel = 1,
        AllComp = 2,
        AllChild = 3,
        AllChildAndComp = 4,
        SetParent = 5,
        Other = 6
    };

    using ObjectRef = engine::Ref<engine::GameObject>;
    using ObjectAction = std::function<void(engine::GameObject&)>;

    /// The name idle objects carry.
    static constexpr const char* kIdleName = "PooledIdle";

    Pool() { wantsFrameCalls_ = false; }

    /// Sets the pool up (an existing store is destroyed with all its objects first). A null template makes
    /// empty objects (and logs an error) rather than failing.
    void PoolInit(const engine::Template* poolObject, int poolMaxSize, engine::Transform* poolParent,
                  PoolRelease poolRelease, ObjectAction action);
    /// An active object: an idle one, or a new one from the template.
    engine::GameObject* Get();
    /// Gives `go` back; anything this pool did not hand out (or already has back) is ignored.
    void Release(engine::GameObject* go);
    /// Calls `action` on `go`, then gives it back.
    void Release(engine::GameObject* go, const ObjectAction& action);
    /// Gives back every object handed out.
    void ReleaseAll();
    /// Destroys every object of the pool, idle and handed out.
    void Dispose();

    const engine::Template* PoolObject() const { return poolObject_ ? &*poolObject_ : nullptr; }
    int PoolMaxSize() const { return poolMaxSize_; }
    /// Changes how many idle objects the pool keeps; idle ones beyond a lowered limit wait for their next Get.
    void SetPoolMaxSize(int poolMaxSize);
    /// How many objects are handed out now.
    int HandedOut() const { return mPool ? static_cast<int>(mPool->activeObjects().size()) : 0; }
    engine::Transform* PoolParent() const { return poolParent_.get(); }
    PoolRelease poolRelease() const { return poolRelease_; }
    /// The store, or null before the first PoolInit or Get.
    const RecyclePool<ObjectRef>* store() const { return mPool.get(); }

private:
    void MakeStore();
    ObjectRef Create();
    void Recycle(engine::GameObject& go);

    std::unique_ptr<RecyclePool<ObjectRef>> mPool;
    std::optional<engine::Template> poolObject_;
    int poolMaxSize_ = 0;
    engine::Ref<engine::Transform> poolParent_;
    PoolRelease poolRelease_ = PoolRelease::Nomel;
    ObjectAction action_;
};
