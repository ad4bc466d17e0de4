/*
 * Looks up a colour for each list entry by the entry's own part name; entries without a graphic
 * are skipped.
 */
#include "Runtime/SkinSystem/SkinUIGraphicsColor.h"

#include "Runtime/SkinSystem/SkinConfig.h"
#include "engine/ui/Graphic.h"

namespace KesUtil::SkinSystem {

void SkinUIGraphicsColor::applySkin(const SkinConfig& config) {
    for (const SkinUIGraphicInfo& info : skinedObjects)
        if (engine::Graphic* graphic = info.Graphic.get()) graphic->color = config.GetColor(info.PartName);
}

} // namespace KesUtil::SkinSystem
