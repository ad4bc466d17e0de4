#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The dependencies of every bundle of a build: the asset of kind "manifest" that the build's
// manifest bundle holds. Its bytes are UTF-8 JSON:
//   {"bundles": {bundle name: {"dependencies": [bundle names it needs loaded first]}}}
class AssetBundleManifest {
public:
    // The manifest's asset name inside the manifest bundle.
    static constexpr std::string_view AssetName = "AssetBundleManifest";

    // Bundle names in name order.
    std::vector<std::string> GetAllAssetBundles() const;
    // The bundles `bundleName` names itself, in its order; empty for a bundle the manifest lacks.
    std::vector<std::string> GetDirectDependencies(std::string_view bundleName) const;
    // Every bundle reached through the direct dependencies, depth first, each once (a cycle ends
    // where it closes; the bundle itself is never included).
    std::vector<std::string> GetAllDependencies(std::string_view bundleName) const;

    void Add(std::string bundleName, std::vector<std::string> dependencies);

    std::string ToJson() const;
    // None, with an error naming `source`, when the text is not a manifest.
    static std::shared_ptr<AssetBundleManifest> FromJson(std::string_view text, std::string_view source);

private:
    std::map<std::string, std::vector<std::string>, std::less<>> bundles;
};

} // namespace engine
