/*
 * Tints the referenced image with the config's colour for this part, if there is one.
 */
#include "Runtime/SkinSystem/SkinUIImageColor.h"

#include "Runtime/SkinSystem/SkinConfig.h"
#include "engine/ui/Image.h"

namespace KesUtil::SkinSystem {

void SkinUIImageColor::applySkin(const SkinConfig& config) {
    if (engine::Image* shown = image.get()) shown->color = config.GetColor(partsName);
}

} // namespace KesUtil::SkinSystem
