#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <list>
#include <memory>
#include <string>

namespace Orin::VestaPatch {

// The instances of one template loaded through the loader: handed out, taken back into a capped
// list of inactive ones, and destroyed with the template's release when the pool goes.
class GameObjectPool : public std::enable_shared_from_this<GameObjectPool> {
public:
    // Marks an instance handed out by its pool.
    class PooledObject : public engine::Component {
    public:
        std::weak_ptr<GameObjectPool> pool;
    };

    GameObjectPool(std::shared_ptr<engine::Template> asset, std::string assetName, int maxCacheCount, bool autoRelease,
                   float autoReleaseDuration);

    const std::string AssetName;
    const bool AutoRelease;
    const float AutoReleaseDuration;
    // Game time from which an idle pool may be destroyed.
    float ExpiredTime;

    int ReferenceCount() const { return static_cast<int>(m_reference.size()); }
    int FreeCount() const { return static_cast<int>(m_free.size()); }

    // A free instance, or a new copy of the template, marked, active and counted as in use.
    engine::GameObject* GetObject();
    // Takes back an instance in use (others are ignored): kept inactive while the free list has
    // room, else destroyed. The last one back starts the idle time.
    void ReleaseObject(engine::GameObject* go);
    // Auto release is on, nothing is in use and the idle time is over.
    bool CanAutoRelease() const;
    // Takes back every instance in use, destroys every instance and releases the template.
    void DestroyPool();

private:
    std::shared_ptr<engine::Template> m_asset;
    int m_maxCacheCount;
    // In hand-out order.
    std::list<engine::Ref<engine::GameObject>> m_reference;
    // Oldest first.
    std::list<engine::Ref<engine::GameObject>> m_free;
};

} // namespace Orin::VestaPatch
