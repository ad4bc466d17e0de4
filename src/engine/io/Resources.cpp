/*
 * Finds, loads and caches packaged assets by type and path. Typed calls from the header arrive
 * here with the type erased to a type index and a shared void pointer; a load looks among added
 * assets, then in the cache, then on disk through the loader registered for the type. One registry
 * holds the loaders, both asset maps and the root override under a recursive mutex. Unloading and
 * resetting take assets out under the lock but destroy them after releasing it.
 */
#include "engine/io/Resources.h"

#include "engine/core/Debug.h"
#include "engine/io/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/TextAsset.h"

#include <map>
#include <mutex>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// The extensions are tried in their order here. `load` returns an object of the type it is
// registered under, which is what makes the cast back in Load valid.
struct LoaderEntry {
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<void>(const ResourceFile&)> load;
};

using Key = std::pair<std::type_index, std::string>;

std::shared_ptr<TextAsset> LoadTextAsset(const ResourceFile& file) {
    std::optional<std::string> content = file.ReadAll();
    if (!content) return nullptr;
    return std::make_shared<TextAsset>(TextAsset::FromBytes(file.name, *content));
}

struct Registry {
    std::recursive_mutex mutex;
    std::map<std::type_index, LoaderEntry> loaders;
    // Kept apart from `added`, because UnloadUnusedAssets empties only this map; assets made in
    // code could not be loaded again from a file.
    std::map<Key, std::shared_ptr<void>> cache;
    std::map<Key, std::shared_ptr<void>> added;
    std::filesystem::path root;

    Registry() {
        loaders.emplace(typeid(TextAsset),
                        LoaderEntry{TextAsset::Extensions(),
                                    [](const ResourceFile& file) { return std::shared_ptr<void>(LoadTextAsset(file)); }});
    }
};

Registry& TheRegistry() {
    // Built on first use, so loaders can be registered during static initialisation in any order.
    static Registry registry;
    return registry;
}

// A resource path names a file below the root: no absolute paths, no climbing out.
bool IsSafePath(std::string_view path) {
    if (path.empty()) return false;
    // Normalised first, so that only a path that really climbs out is refused: "a/../b" becomes
    // "b" and passes, "a/../../b" becomes "../b" and fails.
    std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
    return !relative.is_absolute() && !relative.empty() && *relative.begin() != "..";
}

} // namespace

std::optional<std::string> ResourceFile::ReadAll() const { return AtomicFile::Read(file); }

void Resources::RegisterErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader loader) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Assets already cached for the type stay; the new loader serves only later loads from disk.
    r.loaders.insert_or_assign(type, LoaderEntry{std::move(extensions), std::move(loader)});
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
    Registry& r = TheRegistry();
    // Recursive: a loader may load the assets its asset depends on.
    std::lock_guard lock(r.mutex);
    // The path is used as spelled, so "b" and "a/../b" are cached separately although they name
    // the same file.
    Key key{type, std::string(path)};
    // Added assets come first and thus hide a file of the same type and path. They are also found
    // before the path check, so their names need not be valid file paths.
    if (auto it = r.added.find(key); it != r.added.end()) return it->second;
    if (auto it = r.cache.find(key); it != r.cache.end()) return it->second;
    if (!IsSafePath(path)) {
        Debug::LogError("Resources: refused the path \"" + std::string(path) + "\"");
        return nullptr;
    }
    auto loader = r.loaders.find(type);
    if (loader == r.loaders.end()) {
        Debug::LogError("Resources: no loader for the type of \"" + std::string(path) + "\"");
        return nullptr;
    }
    std::filesystem::path base = Root() / std::filesystem::path(path);
    for (const std::string& extension : loader->second.extensions) {
        std::filesystem::path file = base;
        // Appended, not replaced, so a dot in the name survives: "Hero.v2" with "xml" gives
        // "Hero.v2.xml".
        file += "." + extension;
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) continue;
        ResourceFile source{std::string(path), std::filesystem::path(path).filename().string(), file};
        std::shared_ptr<void> asset;
        try {
            asset = loader->second.load(source);
        } catch (const std::exception& e) {
            Debug::LogError("Resources: could not load " + file.string() + ": " + e.what());
        }
        // A failed load is not cached, so the next call tries the file again. The first extension
        // with a file decides: if its loader fails, later extensions are not tried.
        if (asset) r.cache.emplace(key, asset);
        return asset;
    }
    return nullptr;
}

void Resources::AddErased(std::type_index type, std::string_view path, std::shared_ptr<void> asset) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.added.insert_or_assign(Key{type, std::string(path)}, std::move(asset));
}

int Resources::UnloadUnusedAssets() {
    Registry& r = TheRegistry();
    int total = 0;
    // Repeated, because releasing an asset may leave assets it held unused in turn.
    for (;;) {
        // If A holds the last other reference to B, the first round releases A, its destruction
        // leaves B with the cache alone, and the second round releases B: the result is 2.
        std::vector<std::shared_ptr<void>> released;
        {
            std::lock_guard lock(r.mutex);
            for (auto it = r.cache.begin(); it != r.cache.end();) {
                // A count of one means that only the cache holds the asset. A load cannot hand out
                // a new reference meanwhile, because it needs the lock held here.
                if (it->second.use_count() == 1) {
                    released.push_back(std::move(it->second));
                    it = r.cache.erase(it);
                } else {
                    ++it;
                }
            }
        }
        if (released.empty()) return total;
        total += static_cast<int>(released.size());
        // Destroyed here, outside the lock.
    }
}

std::filesystem::path Resources::Root() {
    Registry& r = TheRegistry();
    {
        std::lock_guard lock(r.mutex);
        // An empty root means no override. LoadErased calls this with the lock already held, which
        // the recursive mutex allows.
        if (!r.root.empty()) return r.root;
    }
    return std::filesystem::path(Application::dataPath()) / "Resources";
}

void Resources::SetRoot(std::filesystem::path root) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.root = std::move(root);
}

void Resources::Reset() {
    Registry& r = TheRegistry();
    // Declared before the lock, so they are destroyed after it is released; destructors of the
    // assets then run without holding the registry.
    std::map<Key, std::shared_ptr<void>> cache, added;
    std::lock_guard lock(r.mutex);
    cache.swap(r.cache);
    added.swap(r.added);
    r.root.clear();
}

} // namespace engine
