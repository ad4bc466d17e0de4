#pragma once

#include "engine/core/Vector2.h"
#include "ui/SCROLLTYPE.h"

// The grid arithmetic of the scroll lists (no layout component): slots fill lines across the
// scroll direction, `perLine` to a line, each line centred across the content, with explicit gaps.
// Positions are the anchored positions of slots anchored at the content's top left (x runs right,
// y runs down as negative values).
struct ScrollLayout {
    SCROLLTYPE direction = SCROLLTYPE::vritical_scroll;
    int perLine = 1;
    float xgap = 10.0f;
    float ygap = 10.0f;
    // Above the first row of a vertical list.
    float leadingGap = 0.0f;
    // Added at the end of the content.
    float addSize = 0.0f;

    // A horizontal list starts this far from the content's left edge.
    static constexpr float HorizontalMargin = 10.0f;

    // Lines needed for `count` slots (a partial line counts).
    int Lines(int count) const;
    // The content's length along the scroll direction for `count` slots of the reference size.
    float ContentLength(int count, engine::Vector2 reference) const;
    // The anchored position of slot `index`, of size `own`, in a content of size `content`.
    engine::Vector2 SlotPosition(int index, engine::Vector2 content, engine::Vector2 reference,
                                 engine::Vector2 own) const;
};
