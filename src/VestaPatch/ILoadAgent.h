#pragma once

#include "VestaPatch/AssetCache.h"
#include "VestaPatch/AssetLoadResult.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <string>

namespace Orin::VestaPatch {

// Does the loading for the loader: finds or makes the cache entry of an asset, loads its bundle
// (after its dependencies) and unloads scenes.
class ILoadAgent {
public:
    virtual ~ILoadAgent() = default;
    // The entry of the asset's bundle, made (with the entries of its whole dependency tree) when
    // there is none. Throws when the asset's bundle cannot be named or its dependencies not read.
    virtual std::shared_ptr<AssetCache> GetAssetCache(const std::string& assetName) = 0;
    virtual engine::Task<AssetLoadResult> LoadAssetAsync(std::string assetName) = 0;
    virtual engine::Task<void> UnloadSceneAsync(std::string sceneName) = 0;
};

} // namespace Orin::VestaPatch
