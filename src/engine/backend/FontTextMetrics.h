#pragma once

#include "engine/ui/TextMetrics.h"

namespace engine {

// Texts measured with the faces they are drawn with: the face FontLibrary chooses for a text, each
// run's font opened at its size in whole pixels (a unit a pixel) and in its weight, and the
// advances, ascents and line skips SDL_ttf gives; a line without text has those of the text's own
// size. Both backends install it, and the text renderer lays out with it, so that layout and
// drawing agree. Where no face or font can be opened, the estimate.
class FontTextMetrics : public TextMetrics {
public:
    TextBlockLayout Lay(const TextBlock& block, float width) const override;
};

} // namespace engine
