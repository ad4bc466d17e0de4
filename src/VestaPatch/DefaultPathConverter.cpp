/*
 * Turns an asset path into its bundle name.
 */
#include "VestaPatch/DefaultPathConverter.h"

#include <algorithm>
#include <cctype>

namespace Orin::VestaPatch {

std::string DefaultPathConverter::GetAssetBundleName(const std::string& assetPath) const {
    // Without a dot, rfind gives npos and the whole path is kept.
    std::string name = assetPath.substr(0, assetPath.rfind('.'));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

} // namespace Orin::VestaPatch
