#pragma once

#include "VestaPatch/IPathConverter.h"

#include <string_view>

namespace Orin::VestaPatch {

// The path without its extension, in lower case: "Assets/Sound/Hello.wav" -> "assets/sound/hello".
// The path is cut at its last "." wherever it stands, so a dot in a folder name with none in the
// file name cuts at the folder's dot; the bundle builder names bundles by the same rule, so the two
// always agree.
class DefaultPathConverter : public IPathConverter {
public:
    // The name the settings' pathConverterType gives this converter.
    static constexpr std::string_view TypeName = "Orin.VestaPatch.DefaultPathConverter";

    std::string GetAssetBundleName(const std::string& assetPath) const override;
};

} // namespace Orin::VestaPatch
