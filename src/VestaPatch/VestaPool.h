#pragma once

#include "VestaPatch/GameObjectPool.h"
#include "VestaPatch/VestaPatchData.h"
#include "engine/tasks/Task.h"

#include <map>
#include <memory>
#include <string>

namespace Orin::VestaPatch {

// The package's pools of scene objects, one per template asset path. A pool is made on the first
// request for its template (loaded through the loader, so after the patch) and destroyed, with its
// template released, when it has been idle past its expiry, on Reset, or by DestroyUnusedPools.
// Main thread only; pool lookups and creations run one at a time, so two requests for one
// template make one pool.
class VestaPool {
public:
    using PoolMap = std::map<std::string, std::shared_ptr<GameObjectPool>>;

    static void Init(std::shared_ptr<const VestaPatchData> data);

    // An instance of the template; none for an empty name or a template that cannot be loaded.
    static engine::Task<engine::Ref<engine::GameObject>> GetGameObjectAsync(std::string assetName);
    // The template's pool; none when the template cannot be loaded (the next request tries again).
    static engine::Task<std::shared_ptr<GameObjectPool>> GetOrCreateGameObjectPoolAsync(std::string assetName);
    // Gives an instance back to its pool; an object that did not come from a pool is logged.
    static void ReleaseGameObject(engine::GameObject* obj);

    // Destroys the pools that may be released now (called once per frame).
    static void Update();
    static void DestroyGameObjectPool(const std::shared_ptr<GameObjectPool>& pool);
    // Destroys every pool with no instance in use.
    static void DestroyUnusedPools();
    // Destroys every pool.
    static void Reset();
    // Reset, and forgets the settings (a new run in tests).
    static void Shutdown();

    static const PoolMap& Pools();

private:
    static void DestroyWhere(bool (*select)(const GameObjectPool&));
};

} // namespace Orin::VestaPatch
