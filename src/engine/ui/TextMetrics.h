#pragma once

#include "engine/ui/TextBlock.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// How texts are measured, for their layout sizes and for their drawing alike: the lines of a text
// at a width, with the advances and line heights of the fonts it is drawn with. The backend that
// draws texts installs its measure in the UI system (UISystem::SetTextMetrics), so that a text's
// preferred size, its wrapping and its drawing agree; without one the estimate stands in
// (EstimatedTextMetrics). Sizes are in units and a font of size N is N pixels high. A measure is
// deterministic: the same block at the same width always lays out the same.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;

    // The block's lines wrapped at `width` (0 or less: unwrapped).
    virtual TextBlockLayout Lay(const TextBlock& block, float width) const = 0;
};

} // namespace engine
