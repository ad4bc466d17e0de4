/*
 * Hands out copies of one template and takes them back for reuse. An instance moves from the free
 * list to the in-use list in GetObject and back in ReleaseObject, or is destroyed there when the
 * free list is full. The idle clock matters only while nothing is in use, and CanAutoRelease
 * merely reports that it has run out; the owner has to call DestroyPool.
 */
#include "VestaPatch/GameObjectPool.h"

#include "VestaPatch/VestaLoader.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace Orin::VestaPatch {

// The idle time already runs from construction: a pool made at time 10 with a duration of 60 may
// expire at 70 without ever being used.
GameObjectPool::GameObjectPool(std::shared_ptr<engine::Template> asset, std::string assetName, int maxCacheCount,
                               bool autoRelease, float autoReleaseDuration)
    : AssetName(std::move(assetName)), AutoRelease(autoRelease), AutoReleaseDuration(autoReleaseDuration),
      ExpiredTime(engine::Time::time() + autoReleaseDuration), m_asset(std::move(asset)),
      m_maxCacheCount(maxCacheCount) {}

engine::GameObject* GameObjectPool::GetObject() {
    engine::GameObject* instance = nullptr;
    // An instance destroyed with its scene is gone from the free list too.
    while (!instance && !m_free.empty()) {
        instance = m_free.front().get();
        m_free.pop_front();
    }
    if (!instance && m_asset && *m_asset) instance = engine::Instantiate(*m_asset);
    if (!instance) return nullptr;
    // weak_from_this gives a usable pointer only if a shared_ptr owns the pool. Being weak, the
    // mark does not keep the pool alive.
    instance->AddComponent<PooledObject>()->pool = weak_from_this();
    instance->SetActive(true);
    m_reference.emplace_back(instance);
    return instance;
}

void GameObjectPool::ReleaseObject(engine::GameObject* go) {
    const auto inUse =
        std::find_if(m_reference.begin(), m_reference.end(),
                     [&](const engine::Ref<engine::GameObject>& held) { return go && held.get() == go; });
    // Also stops a second release of the same instance, which would otherwise put it in the free
    // list twice and hand it to two users.
    if (inUse == m_reference.end()) return;
    m_reference.erase(inUse);
    if (m_reference.empty()) ExpiredTime = engine::Time::time() + AutoReleaseDuration;
    // With a maximum of 0 every returned instance is destroyed.
    if (FreeCount() >= m_maxCacheCount) {
        engine::Destroy(go);
        return;
    }
    m_free.emplace_back(go);
    go->SetActive(false);
}

bool GameObjectPool::CanAutoRelease() const {
    return AutoRelease && m_reference.empty() && engine::Time::time() >= ExpiredTime;
}

void GameObjectPool::DestroyPool() {
    // A copy, because ReleaseObject erases from m_reference during the loop.
    const std::vector<engine::Ref<engine::GameObject>> inUse(m_reference.begin(), m_reference.end());
    for (const engine::Ref<engine::GameObject>& held : inUse)
        ReleaseObject(held.get());
    for (const engine::Ref<engine::GameObject>& free : m_free)
        if (free) engine::Destroy(free.get());
    m_free.clear();
    // The template is released after its instances are dealt with. From here on GetObject returns
    // null, having neither free instances nor a template to copy.
    VestaLoader::UnloadAsset(m_asset);
    m_asset.reset();
}

} // namespace Orin::VestaPatch
