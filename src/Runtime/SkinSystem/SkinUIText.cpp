/*
 * Tints the referenced text with the config's colour for this part; no text, no lookup.
 */
#include "Runtime/SkinSystem/SkinUIText.h"

#include "Runtime/SkinSystem/SkinConfig.h"
#include "engine/ui/Text.h"

namespace KesUtil::SkinSystem {

void SkinUIText::applySkin(const SkinConfig& config) {
    if (engine::Text* label = text.get()) label->color = config.GetColor(partsName);
}

} // namespace KesUtil::SkinSystem
