/*
 * Turns asset paths into bundle names, bundle names into files, and files into loaded assets,
 * dependencies first. The manifest, client data, settings and converter live in one static state
 * that the getters fill on demand, so Reset makes the next call read them again. Loader entries
 * live in VestaLoader's name cache: GetAssetCache adds an entry with its whole dependency tree,
 * while loading a bundle goes back through VestaLoader for each dependency so that it is counted
 * there.
 */
#include "VestaPatch/AssetBundleLoadAgent.h"

#include "VestaPatch/DefaultPathConverter.h"
#include "VestaPatch/VestaLoader.h"
#include "VestaPatch/VestaPatchConst.h"
#include "VestaPatch/VestaPatchUtility.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextFormat.h"

#include <array>
#include <stdexcept>

namespace Orin::VestaPatch {

namespace {

// The manifest's bundle is kept beside the manifest because Reset needs it to unload what was
// loaded. An empty pointer means not read yet, or that the last attempt failed.
struct AgentState {
    std::shared_ptr<engine::AssetBundleManifest> manifest;
    std::shared_ptr<engine::AssetBundle> manifestBundle;
    std::shared_ptr<VestaPatchData> settings;
    std::unique_ptr<IPathConverter> converter;
    std::shared_ptr<ClientData> clientData;
};

AgentState& Agent() {
    static AgentState state;
    return state;
}

// The converters the settings may name, by their full type name.
struct ConverterType {
    std::string_view name;
    std::unique_ptr<IPathConverter> (*make)();
};

// A converter can be chosen once it has a row here; the settings must hold exactly the same text
// as its name.
constexpr std::array ConverterTypes{
    ConverterType{DefaultPathConverter::TypeName,
                  []() -> std::unique_ptr<IPathConverter> { return std::make_unique<DefaultPathConverter>(); }},
};

// The asset inside a bundle is named by the bundle name's last segment.
std::string AssetNameIn(const std::string& bundleName) {
    // "ui/shop/main" has its last slash at index 7 and gives "main". Without a slash rfind returns
    // npos, which wraps to 0 when 1 is added, so the whole name is returned.
    return bundleName.substr(bundleName.rfind('/') + 1);
}

} // namespace

// The pointer belongs to the agent's state and is valid until Reset. A failure is not remembered:
// the next call looks at the settings again and logs again.
IPathConverter* AssetBundleLoadAgent::GetPathConverter() {
    AgentState& agent = Agent();
    if (agent.converter) return agent.converter.get();
    const std::shared_ptr<VestaPatchData> settings = GetVestaPatchData();
    const std::string type = settings ? settings->pathConverterType.value_or("") : "";
    // Missing settings, an unset type and "None" all count as no choice made, which gets a
    // different message from a name that is not in the table.
    if (type.empty() || type == "None") {
        engine::Debug::LogError("Please set Path Converter in Vesta Patch Manager Editor");
        return nullptr;
    }
    for (const ConverterType& known : ConverterTypes)
        if (known.name == type) {
            agent.converter = known.make();
            return agent.converter.get();
        }
    engine::Debug::LogError(engine::Format("Not found Path Converter Type:'{0}'", type));
    return nullptr;
}

std::shared_ptr<engine::AssetBundleManifest> AssetBundleLoadAgent::GetManifest() {
    AgentState& agent = Agent();
    if (agent.manifest) return agent.manifest;
    const std::shared_ptr<VestaPatchData> settings = GetVestaPatchData();
    // The manifest's bundle is looked up through the client data like other bundles, and opened at
    // the settings' byte offset, or at 0 without settings.
    std::shared_ptr<engine::AssetBundle> bundle = engine::AssetBundle::LoadFromFile(
        GetClientData()->GetAssetBundlePath(std::string(VestaPatchConst::ASSET_BUNDLE_MANIFEST_NAME)),
        settings ? settings->bundleBytesOffset : 0);
    std::shared_ptr<engine::AssetBundleManifest> manifest =
        bundle ? bundle->LoadAsset<engine::AssetBundleManifest>(engine::AssetBundleManifest::AssetName) : nullptr;
    if (!manifest) {
        engine::Debug::LogError("Load AssetBundleManifest failure");
        // A bundle that opened but gave no manifest is unloaded here, since it is not stored and
        // Reset could not reach it later.
        if (bundle) bundle->Unload(true);
        return nullptr;
    }
    // Stored once both parts are there, so the state does not hold a bundle without its manifest.
    agent.manifestBundle = std::move(bundle);
    agent.manifest = manifest;
    return manifest;
}

std::shared_ptr<ClientData> AssetBundleLoadAgent::GetClientData() {
    AgentState& agent = Agent();
    if (!agent.clientData) agent.clientData = ClientData::GetOrCreate(false);
    return agent.clientData;
}

std::shared_ptr<VestaPatchData> AssetBundleLoadAgent::GetVestaPatchData() {
    AgentState& agent = Agent();
    // An empty result of Load is not kept as an answer; the next call tries again.
    if (!agent.settings) agent.settings = VestaPatchData::Load();
    return agent.settings;
}

void AssetBundleLoadAgent::Reset() {
    AgentState& agent = Agent();
    agent.clientData.reset();
    // Unloading has to come before the pointer is dropped. The converter goes too, and is made
    // again from the kept settings when next asked for.
    if (agent.manifestBundle) agent.manifestBundle->Unload(true);
    agent.manifestBundle.reset();
    agent.manifest.reset();
    agent.converter.reset();
}

void AssetBundleLoadAgent::Shutdown() {
    Reset();
    Agent().settings.reset();
}

std::string AssetBundleLoadAgent::BundleName(const std::string& assetPath) {
    IPathConverter* converter = GetPathConverter();
    if (!converter)
        throw std::runtime_error("load asset failure: no path converter names the bundle of '" + assetPath + "'");
    return converter->GetAssetBundleName(assetPath);
}

// The whole list is checked before it is returned, so one bad name stops the load before its first
// dependency is started.
std::vector<std::string> AssetBundleLoadAgent::Dependencies(const std::string& bundleName) {
    const std::shared_ptr<engine::AssetBundleManifest> manifest = GetManifest();
    if (!manifest)
        throw std::runtime_error("load asset failure: no bundle manifest lists the dependencies of '" + bundleName +
                                 "'");
    std::vector<std::string> names;
    for (const std::string& dependency : manifest->GetDirectDependencies(bundleName)) {
        // The manifest came from the server: its names become file paths.
        if (!VestaPatchUtility::IsValidBundleName(dependency))
            throw std::runtime_error("load asset failure: the bundle manifest gives '" + bundleName +
                                     "' the dependency '" + dependency + "', which is no bundle name");
        // Put through the converter like an asset path, so that a dependency has the same cache
        // key as a direct request for it.
        names.push_back(BundleName(dependency));
    }
    return names;
}

std::shared_ptr<AssetCache> AssetBundleLoadAgent::GetAssetCache(const std::string& assetPath) {
    std::set<std::string> making;
    return GetOrCreate(BundleName(assetPath), making);
}

// Depth first: a bundle's entry enters the cache after those of its dependencies. If A needs B and
// C and both need D, D is made under B and found in the cache under C, so they share one entry.
// When something throws, the unfinished entries are dropped and the finished ones stay.
std::shared_ptr<AssetCache> AssetBundleLoadAgent::GetOrCreate(const std::string& bundleName,
                                                              std::set<std::string>& making) {
    VestaLoader::NameCache& caches = VestaLoader::AssetNameCaches();
    if (auto found = caches.find(bundleName); found != caches.end()) return found->second;
    // With A needing B and B needing A, the set holds both when A comes up again; the insertion
    // fails and the recursion ends here.
    if (!making.insert(bundleName).second)
        throw std::runtime_error("load asset failure: the bundle manifest makes '" + bundleName + "' depend on itself");
    auto entry = std::make_shared<AssetCache>();
    entry->Name = bundleName;
    for (const std::string& dependency : Dependencies(bundleName))
        entry->Dependencies.push_back(GetOrCreate(dependency, making));
    making.erase(bundleName);
    caches.emplace(bundleName, entry);
    return entry;
}

// The list is the caller's and is written to after each wait, so it must outlive the task;
// LoadAssetAsync keeps it in its own frame while it waits.
engine::Task<void> AssetBundleLoadAgent::LoadDependenciesAsync(std::string bundleName,
                                                               std::vector<std::string>& counted) {
    for (const std::string& dependency : Dependencies(bundleName)) {
        co_await VestaLoader::LoadObjectAsync(dependency);
        // Added after the wait has succeeded, so a dependency whose load threw is not given back.
        counted.push_back(dependency);
    }
}

void AssetBundleLoadAgent::Release(const std::vector<std::string>& counted) {
    VestaLoader::NameCache& caches = VestaLoader::AssetNameCaches();
    // Looked up afresh for each name, because an entry may have left the cache; a missing one is
    // skipped.
    for (const std::string& dependency : counted)
        if (auto found = caches.find(dependency); found != caches.end()) VestaLoader::UnloadAsset(found->second);
}

engine::Task<AssetLoadResult> AssetBundleLoadAgent::LoadAssetAsync(std::string assetName) {
    const std::string name = BundleName(assetName);
    std::vector<std::string> counted;
    try {
        co_await LoadDependenciesAsync(name, counted);
    } catch (...) {
        // If the third dependency fails, the first two are already counted and would stay held
        // without this.
        Release(counted);
        throw;
    }
    const std::string path = GetClientData()->GetAssetBundlePath(name);
    std::shared_ptr<engine::AssetBundle> bundle = co_await engine::AssetBundle::LoadFromFileAsync(path);
    if (!bundle) {
        engine::Debug::LogError("Load AssetBundle failure:`" + path + "`");
        Release(counted);
        co_return AssetLoadResult{};
    }
    // A scene bundle has no single asset to take out, so the bundle is returned alone. On this
    // path and the next the dependencies stay counted, as the loaded bundle needs them.
    if (bundle->isStreamedSceneAssetBundle()) co_return AssetLoadResult{{}, std::move(bundle)};
    engine::AnyAsset asset = bundle->LoadAnyAsset(AssetNameIn(name));
    co_return AssetLoadResult{std::move(asset), std::move(bundle)};
}

engine::Task<void> AssetBundleLoadAgent::UnloadSceneAsync(std::string sceneName) {
    VestaLoader::NameCache& caches = VestaLoader::AssetNameCaches();
    const auto found = caches.find(BundleName(sceneName));
    if (found == caches.end()) co_return;
    // Held by its own pointer across the wait, during which the cache may change and the iterator
    // become invalid.
    const std::shared_ptr<AssetCache> entry = found->second;
    // Without an operation there is nothing to wait for, and the entry is released all the same.
    if (engine::AsyncOperation* unloading = engine::SceneManager::UnloadSceneAsync(sceneName)) co_await *unloading;
    VestaLoader::UnloadAsset(entry);
}

} // namespace Orin::VestaPatch
