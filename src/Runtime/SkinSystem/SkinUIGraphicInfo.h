#pragma once

#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Graphic;
}

namespace KesUtil::SkinSystem {

// One UI graphic of a skinned group of graphics and the part whose colour it takes.
struct SkinUIGraphicInfo {
    engine::Ref<engine::Graphic> Graphic;
    std::string PartName;
};

} // namespace KesUtil::SkinSystem
