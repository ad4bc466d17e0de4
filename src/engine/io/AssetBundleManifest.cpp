/*
 * Keeps a map from bundle name to its direct dependencies, converts it to and from JSON, and
 * follows it to find indirect dependencies. Names that appear only as dependencies need no entry
 * of their own: lookups treat them as having none.
 */
#include "engine/io/AssetBundleManifest.h"

#include "engine/core/Debug.h"
#include "engine/formats/Json.h"

#include <set>

namespace engine {

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (const auto& [name, dependencies] : bundles)
        names.push_back(name);
    return names;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundleName) const {
    auto found = bundles.find(bundleName);
    return found == bundles.end() ? std::vector<std::string>{} : found->second;
}

// `seen` starts with the bundle itself, which keeps it out of its own result even in a cycle. With
// A needing B and C, B needing D, and D needing A, the stack yields B, D, then skips A, then
// yields C.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundleName) const {
    std::vector<std::string> all;
    std::set<std::string, std::less<>> seen{std::string(bundleName)};
    // Depth first without recursion, so a long chain from a damaged manifest cannot exhaust the stack.
    std::vector<std::string> pending;
    auto push = [&](std::string_view name) {
        const std::vector<std::string> direct = GetDirectDependencies(name);
        // Reversed, because the stack is popped from the back and the first dependency must come
        // out first.
        pending.insert(pending.end(), direct.rbegin(), direct.rend());
    };
    push(bundleName);
    while (!pending.empty()) {
        std::string name = std::move(pending.back());
        pending.pop_back();
        // A name can be pending several times; testing it when popped keeps the depth-first order.
        if (!seen.insert(name).second) continue;
        all.push_back(name);
        push(name);
    }
    return all;
}

// A second call for the same name replaces its list instead of extending it.
void AssetBundleManifest::Add(std::string bundleName, std::vector<std::string> dependencies) {
    bundles.insert_or_assign(std::move(bundleName), std::move(dependencies));
}

std::string AssetBundleManifest::ToJson() const {
    // Starts as an object, so an empty manifest is written as {"bundles": {}} and not as null.
    nlohmann::json list = nlohmann::json::object();
    for (const auto& [name, dependencies] : bundles)
        list[name] = {{"dependencies", dependencies}};
    return nlohmann::json{{"bundles", list}}.dump(2);
}

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::FromJson(std::string_view text, std::string_view source) {
    Result<Json> parsed = Json::Parse(text);
    if (!parsed) {
        Debug::LogError("Asset bundle manifest " + std::string(source) + ": " + parsed.Error());
        return nullptr;
    }
    // Filled step by step but returned only when the whole text fits; one bad entry discards it
    // all.
    auto manifest = std::make_shared<AssetBundleManifest>();
    try {
        const Json list = parsed.Value().GetObject("bundles");
        for (const std::string& name : list.Keys()) {
            const Json dependencies = list.GetObject(name).GetArray("dependencies");
            std::vector<std::string> names;
            for (std::size_t i = 0; i < dependencies.Size(); ++i) {
                std::optional<std::string> dependency = dependencies.At(i).AsString("dependency of " + name);
                if (!dependency) throw JsonError("a dependency of '" + name + "' is null");
                names.push_back(std::move(*dependency));
            }
            manifest->Add(name, std::move(names));
        }
    } catch (const JsonError& e) {
        Debug::LogError("Asset bundle manifest " + std::string(source) + " does not fit the format: " + e.what());
        return nullptr;
    }
    return manifest;
}

} // namespace engine
