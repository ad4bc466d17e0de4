#pragma once

#include "engine/ui/TextMetrics.h"

namespace engine {

// Texts measured without fonts, where none can be opened: a wide character (CJK, Hangul,
// full-width forms) advances the full size, a narrow one half of it, and a line is as high as its
// largest size.
class EstimatedTextMetrics : public TextMetrics {
public:
    TextBlockLayout Lay(const TextBlock& block, float width) const override;
};

} // namespace engine
