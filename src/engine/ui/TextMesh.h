#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/TextAnchor.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A text in world space at its object, drawn through the camera among the sprites by sorting order
// (by the desktop backend; headless it only keeps the state). The text is as large as its lines:
// one font point is `characterSize` / 10 units of the object's space, so a line of size 10 at
// character size 1 is one unit high, and the object's scale and turn apply. `anchor` is the point
// of the text's box that sits at the object's position; `alignment` lines the lines up with the
// widest one. Line breaks and rich text (with `richText` on) as in UI texts; no wrapping.
class TextMesh : public Component {
public:
    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 10;
    FontStyle fontStyle = FontStyle::Normal;
    float characterSize = 1;
    float lineSpacing = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    bool richText = true;
    Color color = Color::white;
    int sortingOrder = 0;

    // The styled runs the text shows.
    std::vector<RichTextRun> runs() const;
    // What a reader sees, without markup.
    std::string displayedText() const;
};

} // namespace engine
