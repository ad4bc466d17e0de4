#pragma once

#include "VestaPatch/ClientData.h"
#include "VestaPatch/ILoadAgent.h"
#include "VestaPatch/IPathConverter.h"
#include "VestaPatch/VestaPatchData.h"
#include "engine/io/AssetBundleManifest.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Orin::VestaPatch {

// The load agent of devices: bundles are files, the persistent copy when the client data lists the
// bundle, else the packaged one; their dependencies come from the manifest bundle "AssetBundles".
// One asset per bundle, found by the bundle name's last segment. The manifest, the client data, the
// settings and the path converter are read on first use and kept until Reset; the agent itself
// keeps nothing.
class AssetBundleLoadAgent : public ILoadAgent {
public:
    std::shared_ptr<AssetCache> GetAssetCache(const std::string& assetPath) override;
    // Loads each dependency fully (and counts it) before the bundle; a bundle that cannot be loaded
    // gives a result without bundle and gives back the dependencies this load counted.
    engine::Task<AssetLoadResult> LoadAssetAsync(std::string assetName) override;
    // Unloads the scene, then releases its bundle, when the loader holds the scene's entry.
    engine::Task<void> UnloadSceneAsync(std::string sceneName) override;

    // Each logs what is wrong and gives none when it cannot be had.
    static IPathConverter* GetPathConverter();
    static std::shared_ptr<engine::AssetBundleManifest> GetManifest();
    static std::shared_ptr<ClientData> GetClientData();
    static std::shared_ptr<VestaPatchData> GetVestaPatchData();

    // Forgets the client data, unloads the manifest bundle and forgets the manifest and the path
    // converter; the settings stay.
    static void Reset();
    // Reset, and forgets the settings too.
    static void Shutdown();

private:
    // The asset path's bundle name; throws when there is no path converter.
    static std::string BundleName(const std::string& assetPath);
    // The manifest's direct dependencies of the bundle, as bundle names; throws when there is no
    // manifest or it names a dependency that is no bundle name.
    static std::vector<std::string> Dependencies(const std::string& bundleName);
    // The entry, made with the entries of its dependency tree; `making` holds the entries being
    // made above it, so a manifest whose dependencies run in a circle is refused.
    static std::shared_ptr<AssetCache> GetOrCreate(const std::string& bundleName, std::set<std::string>& making);
    // Loads and counts each dependency in turn, adding it to `counted` once counted.
    static engine::Task<void> LoadDependenciesAsync(std::string bundleName, std::vector<std::string>& counted);
    static void Release(const std::vector<std::string>& counted);
};

} // namespace Orin::VestaPatch
