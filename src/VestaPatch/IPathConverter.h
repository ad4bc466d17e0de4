#pragma once

#include <string>

namespace Orin::VestaPatch {

// Maps an asset path to the name of the bundle that holds it.
class IPathConverter {
public:
    virtual ~IPathConverter() = default;
    virtual std::string GetAssetBundleName(const std::string& assetPath) const = 0;
};

} // namespace Orin::VestaPatch
