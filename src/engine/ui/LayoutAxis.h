#pragma once

#include <span>
#include <vector>

namespace engine {

// What a child asks for along one axis.
struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

// Where a child goes along one axis: its offset from the parent's start edge (left, or top) and
// its size.
struct LayoutSlot {
    float position = 0;
    float size = 0;
};

// The arithmetic of the horizontal and vertical layout groups along one axis, with the padding at
// the start and end of the axis and the alignment (0 start, 0.5 middle, 1 end) of what does not
// fill it.
struct LayoutAxis {
    float padStart = 0;
    float padEnd = 0;
    float spacing = 0;
    float alignment = 0;

    // Totals of children stacked along the axis: padding, sizes and the spacing between them.
    LayoutSizes StackedTotal(std::span<const LayoutSizes> children) const;
    // Totals of children laid side by side across the axis: padding and the largest size.
    LayoutSizes AcrossTotal(std::span<const LayoutSizes> children) const;

    // Children stacked in `available`: sizes move from minimum towards preferred as space allows,
    // then share the surplus by their flexible sizes; a block with no flexible child is aligned.
    std::vector<LayoutSlot> Stack(std::span<const LayoutSizes> children, float available) const;
    // The same into `slots` (one per child), reusing its storage.
    void Stack(std::span<const LayoutSizes> children, float available, std::vector<LayoutSlot>& slots) const;
    // One child across the axis: the inner space clamped between its minimum and its preferred
    // size (the whole space when it is flexible), aligned in the inner space.
    LayoutSlot Across(const LayoutSizes& child, float available) const;

private:
    float StartOffset(float required, float available) const;
};

} // namespace engine
