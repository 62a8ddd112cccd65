// Named object pools: the first request of a name creates its pool (a child object carrying a Pool) with the
// request's settings; later requests of that name get objects of the same pool.
//   auto* tile = PoolManager::Instance()->GetObject("tile", tileTemplate, &mapRoot, false, 400,
//                                                   Pool::PoolRelease::Nomel, {});
//   PoolManager::Instance()->Release("tile", tile);
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/pools/pool.h"
#include "core/base/singleton.h"

class PoolManager : public Singleton<PoolManager> {
public:
    /// The idle limit of a pool made by the short GetObject.
    static constexpr int kDefaultMaxNum = 200;

    PoolManager() { wantsFrameCalls_ = false; }

    /// Creates the empty pool map.
    void Init();
    /// An active object of the named pool; a new name creates the pool with these settings (later calls
    /// with other settings get the existing pool unchanged).
    engine::GameObject* GetObject(const std::string& poolName, const engine::Template* prefabObject,
                                  engine::Transform* parentGroup, bool isUISpace, int maxNum,
                                  Pool::PoolRelease poolRelease, Pool::ObjectAction action);
    /// The same; a new pool hangs under the manager, in world space, keeps 200 idle objects, mode Nomel.
    engine::GameObject* GetObject(const std::string& poolName, const engine::Template* prefabObject);
    /// Creates and registers a pool object named `poolName` under `parentGroup` (the manager when null).
    Pool& CreatePoolObject(const std::string& poolName, const engine::Template* prefabObject,
                           engine::Transform* parentGroup, bool isUISpace, int maxNum, Pool::PoolRelease poolRelease,
                           Pool::ObjectAction action);
    /// Gives `go` back to the named pool; an unknown name does nothing.
    void Release(const std::string& poolName, engine::GameObject* go);
    /// Gives back every object of the named pool; an unknown name does nothing.
    void ReleaseAll(const std::string& poolName);
    /// The registered pool of that name, or nullptr.
    Pool* FindPool(std::string_view poolName) const;
    size_t PoolCount() const { return poolGroup.size(); }

protected:
    /// Destroys every object of every pool.
    void OnDestroy() override;

private:
    std::unordered_map<std::string, engine::Ref<Pool>> poolGroup;
};
