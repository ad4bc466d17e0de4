#pragma once

#include "Runtime/SkinSystem/SkinBase.h"
#include "Runtime/SkinSystem/SkinUIGraphicInfo.h"

#include <vector>

namespace KesUtil::SkinSystem {

// Gives each listed UI graphic the colour of its own part, in list order.
class SkinUIGraphicsColor : public SkinBase {
public:
    std::vector<SkinUIGraphicInfo> skinedObjects;

protected:
    void applySkin(const SkinConfig& config) override;
};

} // namespace KesUtil::SkinSystem
