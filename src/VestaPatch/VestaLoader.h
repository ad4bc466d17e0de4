#pragma once

#include "VestaPatch/AssetCache.h"
#include "VestaPatch/ILoadAgent.h"
#include "VestaPatch/VestaPatchData.h"
#include "engine/core/SceneManager.h"
#include "engine/io/AssetBundle.h"
#include "engine/tasks/Task.h"

#include <map>
#include <memory>
#include <string>

namespace Orin::VestaPatch {

// Loads assets by their asset path from the patched bundles, once the patch has succeeded. Each
// bundle has one reference-counted entry: a bundle loads after its dependencies, the same asset
// asked for twice is loaded once and counted twice, and a bundle is unloaded (with its loaded
// objects) when its last reference is released, releasing its dependencies in turn.
//
// A load fails (its task throws) when the patch has finally failed or the bundle cannot be loaded;
// a failed load leaves no entry, gives back the dependencies it counted and fails the requests
// that waited on it, none of them counting a reference.
//
// Main thread only: the caches have no locks.
class VestaLoader {
public:
    using NameCache = std::map<std::string, std::shared_ptr<AssetCache>>;
    using ObjectCache = std::map<const void*, std::shared_ptr<AssetCache>>;

    // Stores the settings once; later calls are ignored.
    static void Init(std::shared_ptr<const VestaPatchData> data);

    // The asset as a T: none before any patch report (logged), or when the bundle's asset is no T
    // (the reference still counts).
    template <class T> static engine::Task<std::shared_ptr<T>> LoadAssetAsync(std::string assetName) {
        engine::AnyAsset asset = co_await LoadObjectAsync(std::move(assetName));
        co_return asset.As<T>();
    }
    // The asset whatever its type (none for a scene bundle).
    static engine::Task<engine::AnyAsset> LoadObjectAsync(std::string assetName);

    // Releases one reference of the entry that loaded the object; nothing for an object the loader
    // does not hold.
    template <class T> static void UnloadAsset(const std::shared_ptr<T>& asset) { UnloadObject(asset.get()); }
    static void UnloadObject(const void* asset);
    static void UnloadAsset(std::shared_ptr<AssetCache> cache);

    // Loads the scene's bundle (and its dependencies), then the scene. A single load first empties
    // the pools and releases every loaded asset once.
    static engine::Task<void> LoadSceneAsync(std::string sceneName, engine::LoadSceneMode mode);
    static engine::Task<void> UnloadSceneAsync(std::string sceneName);

    // Releases every loaded asset once and resets the agent's manifest, client data and converter.
    static void Reset();
    // Forgets the settings and every entry without unloading (a new run in tests).
    static void Shutdown();

    static std::unique_ptr<ILoadAgent> CreateAgent();
    static NameCache& AssetNameCaches();
    static ObjectCache& AssetObjectCaches();

private:
    static engine::Task<engine::AnyAsset> LoadNewAssetAsync(std::shared_ptr<AssetCache> entry, std::string assetName);
    static engine::Task<engine::AnyAsset> WaitForLoading(std::shared_ptr<AssetCache> entry);
    static engine::AnyAsset LoadFinish(AssetCache& entry);
    static void OnNewAssetLoadFinish(const std::shared_ptr<AssetCache>& entry);
    static void Forget(const std::shared_ptr<AssetCache>& entry);
};

} // namespace Orin::VestaPatch
