/*
 * Tints the referenced sprite renderer with the config's colour for this part; an empty reference
 * is skipped.
 */
#include "Runtime/SkinSystem/SkinSpriteColor.h"

#include "Runtime/SkinSystem/SkinConfig.h"
#include "engine/render/SpriteRenderer.h"

namespace KesUtil::SkinSystem {

void SkinSpriteColor::applySkin(const SkinConfig& config) {
    if (engine::SpriteRenderer* sprite = spriteRenderer.get()) sprite->color = config.GetColor(partsName);
}

} // namespace KesUtil::SkinSystem
