/*
 * Keeps a registry from pool name to Pool component, creating a holder object with its Pool when a
 * name is first requested. The registry holds weak references, so every access goes through
 * FindPool, which treats a destroyed pool like an unknown one.
 */
#include "core/pools/pool_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

void PoolManager::Init() { poolGroup.clear(); }

engine::GameObject* PoolManager::GetObject(const std::string& poolName, const engine::Template* prefabObject,
                                           engine::Transform* parentGroup, bool isUISpace, int maxNum,
                                           Pool::PoolRelease poolRelease, Pool::ObjectAction action) {
    Pool* pool = FindPool(poolName);
    if (!pool) {
        // FindPool returns null both for a new name and for a pool that has died; only the second
        // still has a map entry, and only it is worth a warning.
        if (poolGroup.count(poolName)) engine::Log::Warning("pool '{}' was destroyed: making it anew", poolName);
        pool =
            &CreatePoolObject(poolName, prefabObject, parentGroup, isUISpace, maxNum, poolRelease, std::move(action));
    }
    return pool->Get();
}

engine::GameObject* PoolManager::GetObject(const std::string& poolName, const engine::Template* prefabObject) {
    return GetObject(poolName, prefabObject, nullptr, false, kDefaultMaxNum, Pool::PoolRelease::Nomel, {});
}

Pool& PoolManager::CreatePoolObject(const std::string& poolName, const engine::Template* prefabObject,
                                    engine::Transform* parentGroup, bool isUISpace, int maxNum,
                                    Pool::PoolRelease poolRelease, Pool::ObjectAction action) {
    engine::GameObject& holder =
        isUISpace ? engine::GameObject::CreateUI(poolName) : engine::GameObject::Create(poolName);
    // Parenting comes before the local position and scale, since those are relative to the parent.
    holder.transform().SetParent(parentGroup ? parentGroup : &transform(), true);
    if (isUISpace) holder.transform().SetLocalPosition({0, 0, 0});
    holder.transform().SetLocalScale({1, 1, 1});
    auto& pool = holder.AddComponent<Pool>();
    // The holder is also the pool's parent, so new objects appear below it.
    pool.PoolInit(prefabObject, maxNum, &holder.transform(), poolRelease, std::move(action));
    // Assignment through the index also overwrites the dead entry of a destroyed pool.
    poolGroup[poolName] = &pool;
    return pool;
}

void PoolManager::Release(const std::string& poolName, engine::GameObject* go) {
    if (Pool* pool = FindPool(poolName)) pool->Release(go);
}

void PoolManager::ReleaseAll(const std::string& poolName) {
    if (Pool* pool = FindPool(poolName)) pool->ReleaseAll();
}

Pool* PoolManager::FindPool(std::string_view poolName) const {
    // The map has no transparent hash, so the lookup needs a real string.
    auto it = poolGroup.find(std::string(poolName));
    return it == poolGroup.end() ? nullptr : it->second.get();
}

void PoolManager::OnDestroy() {
    // Disposed explicitly because a pool may hang under a parentGroup outside the manager, and its
    // handed-out objects may have been moved elsewhere.
    for (auto& [name, pool] : poolGroup)
        if (Pool* p = pool.get()) p->Dispose();
}
