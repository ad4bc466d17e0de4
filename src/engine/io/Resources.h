#pragma once

#include "engine/io/ResourceFile.h"
#include "engine/tasks/FrameWaits.h"
#include "engine/tasks/Task.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// Packaged resources under data/Resources, looked up by path without extension ("Data/XML/Hero"
// finds Data/XML/Hero.xml). The module that owns an asset type registers a loader for it with
// the file extensions it reads; TextAsset is built in.
//
// Loaded assets are cached per type and path: loading a cached path again returns the same
// object. UnloadUnusedAssets drops every cached asset that nothing else holds. Assets added in
// code (Add) are not files and stay until Reset.
class Resources {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const ResourceFile&)>;

    // Extensions without the dot, tried in order. A later registration for T replaces the earlier.
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader) {
        RegisterErased(typeid(T), std::move(extensions),
                       [loader = std::move(loader)](const ResourceFile& file) -> std::shared_ptr<void> {
                           return loader(file);
                       });
    }

    // The asset of type T at `path`; null when there is none or it could not be loaded (logged).
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
    }

    // Load, completed in the queue step of a later frame (continuations run there).
    template <class T>
    static Task<std::shared_ptr<T>> LoadAsync(std::string path) {
        co_await NextFrameAsync();
        co_return Load<T>(path);
    }

    // An asset made in code (a template builder, a generated sprite) under a resource path.
    template <class T>
    static void Add(std::string_view path, std::shared_ptr<T> asset) {
        AddErased(typeid(T), path, std::move(asset));
    }

    // Releases cached assets held by nothing but the cache; returns how many.
    static int UnloadUnusedAssets();

    // data/Resources of the data folder, unless a test set another root.
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);
    // Forgets cached and added assets and the root override; registered loaders stay.
    static void Reset();

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const ResourceFile&)>;
    static void RegisterErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader loader);
    static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
    static void AddErased(std::type_index type, std::string_view path, std::shared_ptr<void> asset);
};

} // namespace engine
