/*
 * Computes positions and content length from an index or a count alone: index % n places a slot
 * across its line, index / n picks the line, and the direction decides which axis each one drives.
 */
#include "ui/ScrollLayout.h"

#include <algorithm>

namespace {

// Keeps the divisor at 1 or more, so a perLine of 0 cannot divide by zero.
int Across(int perLine) {
    return std::max(perLine, 1);
}

} // namespace

int ScrollLayout::Lines(int count) const {
    const int n = Across(perLine);
    return count / n + (count % n != 0 ? 1 : 0);
}

float ScrollLayout::ContentLength(int count, engine::Vector2 reference) const {
    const auto lines = static_cast<float>(Lines(count));
    if (direction == SCROLLTYPE::vritical_scroll) return leadingGap + (reference.y + ygap) * lines + addSize;
    return (reference.x + xgap) * lines + HorizontalMargin + addSize;
}

engine::Vector2 ScrollLayout::SlotPosition(int index, engine::Vector2 content, engine::Vector2 reference,
                                           engine::Vector2 own) const {
    const int n = Across(perLine);
    const auto across = static_cast<float>(index % n);
    const auto along = static_cast<float>(index / n);
    if (direction == SCROLLTYPE::vritical_scroll) {
        // With 3 slots of 100 and gaps of 10 in a content 400 wide, the line starts at (400 - 330)
        // / 2 = 35, so slot 4 (across 1) has its centre at 35 + 110 + 50 = 195.
        const float x =
            (content.x - (reference.x + xgap) * static_cast<float>(n)) / 2 + (own.x + xgap) * across + own.x / 2;
        return {x, -(leadingGap + (own.y + ygap) * along + own.y / 2)};
    }
    const float x = (own.x + xgap) * along + HorizontalMargin + own.x / 2;
    const float y =
        (content.y - (reference.y + ygap) * static_cast<float>(n)) / 2 + (own.y + ygap) * across + own.y / 2;
    return {x, -y};
}
