/*
 * Turns asset requests into reference-counted cache entries and takes them apart again on release.
 * A request first waits for the patch, gets its entry from the agent, then either starts the load
 * or waits for the one in flight; both ways end in LoadFinish, which counts the reference. Two
 * maps lead to the entries: one by bundle name, one by the address of the loaded object, which is
 * how a release finds its entry. An entry goes from NotLoad through Loading to Loaded, and a
 * failure puts it back to NotLoad.
 */
#include "VestaPatch/VestaLoader.h"

#include "VestaPatch/AssetBundleLoadAgent.h"
#include "VestaPatch/VestaPatcher.h"
#include "VestaPatch/VestaPool.h"
#include "engine/core/Debug.h"
#include "engine/tasks/FrameWaits.h"

#include <stdexcept>
#include <vector>

namespace Orin::VestaPatch {

namespace {

struct LoaderState {
    VestaLoader::NameCache names;
    VestaLoader::ObjectCache objects;
    bool initialized = false;
    std::shared_ptr<const VestaPatchData> data;
};

LoaderState& L() {
    static LoaderState state;
    return state;
}

} // namespace

// A null pointer is stored like any other and still counts as initialized, so a later call cannot
// replace it.
void VestaLoader::Init(std::shared_ptr<const VestaPatchData> data) {
    if (L().initialized) return;
    L().data = std::move(data);
    L().initialized = true;
}

VestaLoader::NameCache& VestaLoader::AssetNameCaches() {
    return L().names;
}

VestaLoader::ObjectCache& VestaLoader::AssetObjectCaches() {
    return L().objects;
}

std::unique_ptr<ILoadAgent> VestaLoader::CreateAgent() {
    // This build never runs inside an editor, so the bundle agent always serves.
    return std::make_unique<AssetBundleLoadAgent>();
}

engine::Task<engine::AnyAsset> VestaLoader::LoadObjectAsync(std::string assetName) {
    if (!VestaPatcher::PatchReport()) {
        engine::Debug::LogError("Do you forget to patch? Refer to 'VestaPatcher' for more details.");
        co_return engine::AnyAsset{};
    }
    if (!co_await VestaPatcher::WaitForPatchFinishAsync())
        throw std::runtime_error("load asset failure: the patch has failed, so '" + assetName + "' cannot be loaded");
    std::shared_ptr<AssetCache> entry = CreateAgent()->GetAssetCache(assetName);
    // An entry that is already Loaded also takes the waiting path, where the loop ends at once
    // without costing a frame.
    if (entry->AssetState == AssetCache::State::NotLoad) co_return co_await LoadNewAssetAsync(entry, assetName);
    co_return co_await WaitForLoading(entry);
}

engine::Task<engine::AnyAsset> VestaLoader::LoadNewAssetAsync(std::shared_ptr<AssetCache> entry,
                                                              std::string assetName) {
    // Before any wait, so that a second request in the same frame waits for this one.
    entry->AssetState = AssetCache::State::Loading;
    AssetLoadResult result;
    try {
        result = co_await CreateAgent()->LoadAssetAsync(assetName);
    } catch (...) {
        // The entry is forgotten before the rethrow, so that waiting requests stop and the next
        // request starts anew. This caller gets the original exception, the waiting ones an error
        // of their own.
        Forget(entry);
        throw;
    }
    // The bundle decides success, not the asset: a scene bundle brings no asset and is still a
    // good load.
    if (!result.Bundle) {
        Forget(entry);
        throw std::runtime_error("load asset failure: the bundle '" + entry->Name + "' could not be loaded");
    }
    entry->Asset = std::move(result.Asset);
    entry->AssetBundle = std::move(result.Bundle);
    entry->AssetState = AssetCache::State::Loaded;
    OnNewAssetLoadFinish(entry);
    co_return LoadFinish(*entry);
}

// Holds its own pointer to the entry, which therefore outlives its removal from the cache while
// the state is read here.
engine::Task<engine::AnyAsset> VestaLoader::WaitForLoading(std::shared_ptr<AssetCache> entry) {
    while (entry->AssetState == AssetCache::State::Loading)
        co_await engine::NextFrameAsync();
    // A failed load puts its entry back to NotLoad and out of the cache.
    if (entry->AssetState != AssetCache::State::Loaded)
        throw std::runtime_error("load asset failure: the bundle '" + entry->Name + "' could not be loaded");
    co_return LoadFinish(*entry);
}

// Runs once per successful request: one loading request and two that waited for it add 3 to the
// count.
engine::AnyAsset VestaLoader::LoadFinish(AssetCache& entry) {
    ++entry.ReferenceCount;
    return entry.Asset;
}

void VestaLoader::OnNewAssetLoadFinish(const std::shared_ptr<AssetCache>& entry) {
    if (entry->Asset) L().objects.emplace(entry->Asset.object.get(), entry);
}

void VestaLoader::Forget(const std::shared_ptr<AssetCache>& entry) {
    entry->AssetState = AssetCache::State::NotLoad;
    // The name may by now belong to a different entry, for example after Shutdown, so only this
    // very entry is erased.
    if (auto found = L().names.find(entry->Name); found != L().names.end() && found->second == entry)
        L().names.erase(found);
}

void VestaLoader::UnloadObject(const void* asset) {
    if (!asset) return;
    if (auto found = L().objects.find(asset); found != L().objects.end()) UnloadAsset(found->second);
}

// By value: the caller may pass the cache's own element, which this erases.
void VestaLoader::UnloadAsset(std::shared_ptr<AssetCache> cache) {
    if (!cache) return;
    if (cache->ReferenceCount <= 0) {
        // More releases than loads would release the dependencies that other bundles still hold.
        engine::Debug::LogWarning("Unload asset: '" + cache->Name + "' holds no reference to release");
        return;
    }
    // With a count of 2 the first release stops here at 1; the second reaches 0 and goes on to
    // unload.
    if (--cache->ReferenceCount > 0) return;
    if (cache->AssetBundle) cache->AssetBundle->Unload(true);
    if (auto found = L().names.find(cache->Name); found != L().names.end() && found->second == cache)
        L().names.erase(found);
    if (cache->Asset) L().objects.erase(cache->Asset.object.get());
    // Each dependency gives back one reference, so one shared by two bundles stays loaded until
    // both are gone.
    for (const std::shared_ptr<AssetCache>& dependency : cache->Dependencies)
        UnloadAsset(dependency);
}

engine::Task<void> VestaLoader::LoadSceneAsync(std::string sceneName, engine::LoadSceneMode mode) {
    if (mode == engine::LoadSceneMode::Single) {
        VestaPool::Reset();
        Reset();
    }
    // The returned asset is dropped, but the reference it counted stays with the scene's entry. If
    // the load throws, the scene is not switched.
    co_await LoadObjectAsync(sceneName);
    engine::SceneManager::LoadScene(sceneName, mode);
}

engine::Task<void> VestaLoader::UnloadSceneAsync(std::string sceneName) {
    co_await CreateAgent()->UnloadSceneAsync(std::move(sceneName));
}

void VestaLoader::Reset() {
    // By object: releasing one bundle may already have released another's dependency.
    std::vector<const void*> loaded;
    // The addresses are copied first because each release may erase elements of the map, which
    // would break a loop over it.
    for (const auto& [object, entry] : L().objects)
        loaded.push_back(object);
    for (const void* object : loaded)
        UnloadObject(object);
    AssetBundleLoadAgent::Reset();
}

void VestaLoader::Shutdown() {
    // The fresh state also clears the initialized flag, so the next Init is accepted.
    L() = LoaderState{};
    AssetBundleLoadAgent::Shutdown();
}

} // namespace Orin::VestaPatch
