#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// An outline effect on the UI graphics of its object. The desktop backend draws each graphic four
// more times beneath itself, moved by (+x, +y), (+x, -y), (-x, +y) and (-x, -y) of `effectDistance`
// in the units of the graphic's rectangle, in `effectColor` (its alpha times the graphic's alpha
// with `useGraphicAlpha`); a sprite keeps its shape, a text its glyphs. Headless it only keeps its
// state.
class Outline : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;
};

} // namespace engine
