#pragma once

#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace engine {

class Font;

// What a text shows, whichever component holds it: its styled runs, its font, the size of a line
// without text, the alignment of its lines and their spacing.
struct TextBlock {
    std::vector<RichTextRun> runs;
    const Font* font = nullptr;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
};

} // namespace engine
