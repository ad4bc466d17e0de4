/*
 * Hands out scene objects from one pool per asset name and takes them back. A request passes
 * through a single lookup slot, finds or creates its pool in the shared map, and draws an instance
 * from it; a returned object finds its pool through its own marker component, not through the map.
 * Update, DestroyUnusedPools and Reset differ only in the test they give DestroyWhere, which
 * destroys the chosen pools one by one.
 */
#include "VestaPatch/VestaPool.h"

#include "VestaPatch/VestaLoader.h"
#include "engine/core/Debug.h"
#include "engine/tasks/AsyncSemaphore.h"

#include <vector>

namespace Orin::VestaPatch {

namespace {

struct PoolState {
    VestaPool::PoolMap pools;
    std::shared_ptr<const VestaPatchData> data;
};

PoolState& P() {
    static PoolState state;
    return state;
}

engine::AsyncSemaphore& LookupSlot() {
    // One permit: a second request for the same name waits until the first has stored its pool or
    // given up.
    static engine::AsyncSemaphore slot(1);
    return slot;
}

// Gives the lookup slot back however the lookup ends.
struct SlotReturn {
    ~SlotReturn() { LookupSlot().Release(); }
};

} // namespace

void VestaPool::Init(std::shared_ptr<const VestaPatchData> data) {
    P().data = std::move(data);
}

const VestaPool::PoolMap& VestaPool::Pools() {
    return P().pools;
}

engine::Task<engine::Ref<engine::GameObject>> VestaPool::GetGameObjectAsync(std::string assetName) {
    if (assetName.empty()) co_return nullptr;
    std::shared_ptr<GameObjectPool> pool = co_await GetOrCreateGameObjectPoolAsync(std::move(assetName));
    if (!pool) co_return nullptr;
    co_return pool->GetObject();
}

engine::Task<std::shared_ptr<GameObjectPool>> VestaPool::GetOrCreateGameObjectPoolAsync(std::string assetName) {
    co_await LookupSlot().WaitAsync();
    // Created only after the wait has succeeded; earlier, it could release a slot that was never
    // taken.
    SlotReturn giveBack;
    // Searched after the wait, because the request that held the slot before may just have made
    // this pool.
    if (auto found = P().pools.find(assetName); found != P().pools.end()) co_return found->second;
    std::shared_ptr<engine::Template> asset;
    try {
        asset = co_await VestaLoader::LoadAssetAsync<engine::Template>(assetName);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("Pool '" + assetName + "' has no template: " + e.what());
    }
    // Nothing is stored for a failed load, so no empty entry blocks a later request.
    if (!asset) co_return nullptr;
    // Read when the pool is made, so a later Init affects only pools created after it.
    const VestaPatchData settings = P().data ? *P().data : VestaPatchData{};
    auto pool = std::make_shared<GameObjectPool>(asset, assetName, settings.poolMaxCache,
                                                 settings.poolEnableAutoRelease, settings.poolAutoReleaseDuration);
    P().pools.emplace(assetName, pool);
    co_return pool;
}

void VestaPool::ReleaseGameObject(engine::GameObject* obj) {
    if (!obj) return;
    auto* marker = obj->GetComponent<GameObjectPool::PooledObject>();
    if (!marker) {
        engine::Debug::LogWarning("Release Object failure: can't find PooledObject component");
        return;
    }
    // Taken before the marker is destroyed, since the marker holds the link. The link is weak, so
    // it does not keep a destroyed pool alive.
    std::shared_ptr<GameObjectPool> pool = marker->pool.lock();
    engine::Destroy(marker);
    if (pool) pool->ReleaseObject(obj);
}

void VestaPool::DestroyGameObjectPool(const std::shared_ptr<GameObjectPool>& pool) {
    if (!pool) return;
    pool->DestroyPool();
    // Erases the entry only if it is this very pool; a newer pool under the same name stays.
    if (auto found = P().pools.find(pool->AssetName); found != P().pools.end() && found->second == pool)
        P().pools.erase(found);
}

void VestaPool::DestroyWhere(bool (*select)(const GameObjectPool&)) {
    // Collected first, because DestroyGameObjectPool erases from the map being walked. The copies
    // also keep each pool alive until its turn.
    std::vector<std::shared_ptr<GameObjectPool>> chosen;
    for (const auto& [name, pool] : P().pools)
        if (select(*pool)) chosen.push_back(pool);
    for (const std::shared_ptr<GameObjectPool>& pool : chosen)
        DestroyGameObjectPool(pool);
}

void VestaPool::Update() {
    DestroyWhere([](const GameObjectPool& pool) { return pool.CanAutoRelease(); });
}

void VestaPool::DestroyUnusedPools() {
    DestroyWhere([](const GameObjectPool& pool) { return pool.ReferenceCount() == 0; });
}

void VestaPool::Reset() {
    DestroyWhere([](const GameObjectPool&) { return true; });
}

void VestaPool::Shutdown() {
    Reset();
    P().data.reset();
}

} // namespace Orin::VestaPatch
