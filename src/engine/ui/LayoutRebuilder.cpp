/*
 * Passes one layout root to the UI system; null does nothing.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/ui/UISystem.h"

namespace engine {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (layoutRoot) UISystem::Current().RebuildLayouts(layoutRoot);
}

} // namespace engine
