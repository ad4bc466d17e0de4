/*
 * Turns the minimum, preferred and flexible sizes of children into totals and slots along one
 * axis. Totals include the padding. Stack compares the available space with StackedTotal to decide
 * between squeezing, aligning and sharing a surplus, while Across fits one child by itself.
 */
#include "engine/ui/LayoutAxis.h"

#include <algorithm>

namespace engine {

LayoutSizes LayoutAxis::StackedTotal(std::span<const LayoutSizes> children) const {
    LayoutSizes total{padStart + padEnd, padStart + padEnd, 0};
    for (const LayoutSizes& c : children) {
        total.min += c.min;
        total.preferred += std::max(c.min, c.preferred);
        total.flexible += c.flexible;
    }
    // Without this check, size() - 1 would wrap around for no children. Three children with
    // spacing 10 add 20.
    if (!children.empty()) {
        const float gaps = spacing * static_cast<float>(children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    return total;
}

LayoutSizes LayoutAxis::AcrossTotal(std::span<const LayoutSizes> children) const {
    LayoutSizes total;
    for (const LayoutSizes& c : children) {
        total.min = std::max(total.min, c.min);
        total.preferred = std::max(total.preferred, std::max(c.min, c.preferred));
        total.flexible = std::max(total.flexible, c.flexible);
    }
    total.min += padStart + padEnd;
    total.preferred += padStart + padEnd;
    return total;
}

float LayoutAxis::StartOffset(float required, float available) const {
    // With padding 10 and 10, required 50, available 100 and alignment 0.5, the start is 10 + 30 *
    // 0.5 = 25.
    return padStart + (available - (required + padStart + padEnd)) * alignment;
}

std::vector<LayoutSlot> LayoutAxis::Stack(std::span<const LayoutSizes> children, float available) const {
    std::vector<LayoutSlot> slots;
    Stack(children, available, slots);
    return slots;
}

void LayoutAxis::Stack(std::span<const LayoutSizes> children, float available, std::vector<LayoutSlot>& slots) const {
    const LayoutSizes total = StackedTotal(children);
    float position = padStart;
    float flexibleShare = 0;
    const float surplus = available - total.preferred;
    if (surplus > 0) {
        // StartOffset adds the padding itself, so it is taken off the total first.
        if (total.flexible == 0)
            position = StartOffset(total.preferred - padStart - padEnd, available);
        else
            flexibleShare = surplus / total.flexible;
    }
    float towardsPreferred = 0;
    // Avoids dividing by zero. Minimum 100, preferred 200 and available 150 give 0.5; below the
    // minimum the clamp gives 0, so children overflow instead of shrinking further.
    if (total.min != total.preferred)
        towardsPreferred = std::clamp((available - total.min) / (total.preferred - total.min), 0.0f, 1.0f);

    slots.clear();
    for (const LayoutSizes& c : children) {
        const float preferred = std::max(c.min, c.preferred);
        const float size = c.min + (preferred - c.min) * towardsPreferred + c.flexible * flexibleShare;
        slots.push_back({position, size});
        position += size + spacing;
    }
}

LayoutSlot LayoutAxis::Across(const LayoutSizes& child, float available) const {
    const float inner = available - padStart - padEnd;
    const float upper = child.flexible > 0 ? available : std::max(child.min, child.preferred);
    // std::clamp needs its upper bound no lower than its lower one. A minimum larger than the
    // inner space wins, and the child overflows.
    const float size = std::clamp(inner, child.min, std::max(child.min, upper));
    return {StartOffset(size, available), size};
}

} // namespace engine
