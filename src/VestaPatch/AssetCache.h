#pragma once

#include "engine/io/AssetBundle.h"

#include <memory>
#include <string>
#include <vector>

namespace Orin::VestaPatch {

// The loader's entry for one bundle: what it loaded and how many loads hold it.
class AssetCache {
public:
    enum class State { NotLoad = 0, Loading = 1, Loaded = 2 };

    // The bundle's name (the converted asset path); the key of the name cache.
    std::string Name;
    // The loaded asset; none for a scene bundle or before loading.
    engine::AnyAsset Asset;
    std::shared_ptr<engine::AssetBundle> AssetBundle;
    State AssetState = State::NotLoad;
    // Successful loads not yet unloaded.
    int ReferenceCount = 0;
    // The entries of the bundle's direct dependencies, in the manifest's order.
    std::vector<std::shared_ptr<AssetCache>> Dependencies;
};

} // namespace Orin::VestaPatch
