#pragma once

#include "engine/io/AssetBundleFormat.h"
#include "engine/tasks/FrameWaits.h"
#include "engine/tasks/Task.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// A loaded asset whatever its type: the object and the type it loads as.
struct AnyAsset {
    std::shared_ptr<void> object;
    std::type_index type = typeid(void);

    explicit operator bool() const { return object != nullptr; }
    // The object as a T; none when it is no T.
    template <class T> std::shared_ptr<T> As() const {
        return object && type == typeid(T) ? std::static_pointer_cast<T>(object) : nullptr;
    }
};

// An opened asset bundle file (the format is in AssetBundleFormat.h). Opening reads the whole
// bundle into memory, so the file may be replaced while the bundle is open.
//
// Assets are found by name, in any letter case: the full asset path, the path without its
// extension, or the file name without extension ("Assets/Sound/Hello.wav", "assets/sound/hello",
// "hello"). Each asset kind loads as one type: text as TextAsset, sprite as Sprite, audio as
// AudioClip, manifest as AssetBundleManifest, template as Template (the registered builder it
// names); scenes are named, not loaded (GetAllScenePaths).
// LoadAsset gives none for a name the bundle lacks or a type the asset is not, and the same object
// for the same name and type while the bundle is loaded. Sprites and clips keep their file's
// bytes in `data` and are named by their file name without extension.
class AssetBundle {
public:
    // None (with an error naming the file) when the file is missing or not a bundle. `offset` is
    // where the bundle starts inside the file.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path, std::uint64_t offset = 0);
    // LoadFromFile, completed in the queue step of a later frame. (Defined here: clang 14 cannot
    // compile this coroutine among the library's own files.)
    static Task<std::shared_ptr<AssetBundle>> LoadFromFileAsync(std::filesystem::path path, std::uint64_t offset = 0) {
        co_await NextFrameAsync();
        co_return LoadFromFile(path, offset);
    }
    // `source` names the bytes in messages.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, std::string source);

    const std::string& name() const { return layout.name; }
    // The bundles this one names in its own manifest.
    const std::vector<std::string>& dependencies() const { return layout.dependencies; }
    // A bundle of scenes only.
    bool isStreamedSceneAssetBundle() const;
    // Asset paths of the loadable assets, and of the scenes, in manifest order.
    std::vector<std::string> GetAllAssetNames() const;
    std::vector<std::string> GetAllScenePaths() const;
    bool Contains(std::string_view name) const;

    template <class T> std::shared_ptr<T> LoadAsset(std::string_view name) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), name));
    }
    // LoadAsset, completed in the queue step of a later frame.
    template <class T> Task<std::shared_ptr<T>> LoadAssetAsync(std::string name) {
        co_await NextFrameAsync();
        co_return LoadAsset<T>(name);
    }
    // The named asset as the type its kind loads as; none for a scene or a name the bundle lacks.
    AnyAsset LoadAnyAsset(std::string_view name);

    // Drops the bundle's bytes; later loads give none. With `unloadAllLoadedObjects` the assets it
    // loaded are emptied too (texts lose their text, sprites and clips their bytes), as destroyed
    // objects would be; without it they stay usable.
    void Unload(bool unloadAllLoadedObjects);
    bool isLoaded() const;

private:
    AssetBundle(std::string bytes, BundleLayout layout, std::string source);
    const BundleAssetEntry* Find(std::string_view name) const;
    std::shared_ptr<void> LoadErased(std::type_index type, std::string_view name);

    mutable std::mutex mutex;
    std::shared_ptr<const std::string> bytes;
    BundleLayout layout;
    std::string source;
    struct Loaded {
        BundleAssetKind kind;
        std::shared_ptr<void> asset;
    };
    std::map<std::string, Loaded> loaded; // by asset path
};

} // namespace engine
