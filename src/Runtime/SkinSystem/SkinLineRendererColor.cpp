/*
 * Looks the part's colour up once and sets it at both ends of the line, or does nothing when no
 * live line is referenced.
 */
#include "Runtime/SkinSystem/SkinLineRendererColor.h"

#include "Runtime/SkinSystem/SkinConfig.h"
#include "engine/render/LineRenderer.h"

namespace KesUtil::SkinSystem {

void SkinLineRendererColor::applySkin(const SkinConfig& config) {
    if (engine::LineRenderer* line = lineRenderer.get()) {
        const engine::Color color = config.GetColor(partsName);
        line->startColor = color;
        line->endColor = color;
    }
}

} // namespace KesUtil::SkinSystem
