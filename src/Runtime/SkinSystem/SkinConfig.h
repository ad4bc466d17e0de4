#pragma once

#include "engine/core/Color.h"

#include <memory>
#include <string>

namespace KesUtil::SkinSystem {

class SkinScriptableData;

// A skin group as the scene's skin manager lists it: the group's resource folder of skins and the
// skin in use, with that skin's loaded colour table.
struct SkinConfig {
    std::string GroupName;
    std::string SkinPath;
    std::string SkinName;
    std::shared_ptr<const SkinScriptableData> SkinData;

    // The part's colour in the loaded skin; without a loaded skin no colour is found (white, and
    // the error "not found color " + the name).
    engine::Color GetColor(const std::string& partsName) const;
};

} // namespace KesUtil::SkinSystem
