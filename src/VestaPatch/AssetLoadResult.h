#pragma once

#include "engine/io/AssetBundle.h"

#include <memory>

namespace Orin::VestaPatch {

// What a load agent gives for one load: the asset (none for a scene bundle or when the bundle does
// not hold it) and the bundle (none when the bundle could not be loaded).
struct AssetLoadResult {
    engine::AnyAsset Asset;
    std::shared_ptr<engine::AssetBundle> Bundle;
};

} // namespace Orin::VestaPatch
