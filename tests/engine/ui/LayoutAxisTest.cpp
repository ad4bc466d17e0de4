/*
 * Checks the arithmetic of placing children along one axis, without any scene objects. Sizes are
 * given as minimum, preferred and flexible; an axis holds the padding at both ends, the spacing
 * and an alignment from 0 for the start to 1 for the end. Stacking puts the children one after
 * another, while the other direction places each child on its own.
 */
#include "engine/ui/LayoutAxis.h"

#include <gtest/gtest.h>

namespace engine::engine_ui_LayoutAxisTest {
namespace {

TEST(LayoutAxis, StacksChildrenByPreferredSizeAndSpacing) {
    struct Case {
        const char* name;
        LayoutAxis axis;
        std::vector<LayoutSizes> children;
        float available;
        std::vector<float> positions, sizes;
    };
    // In the centred case 400 - 20 leaves 380 and the block needs 100 + 5 + 50 = 155, so it starts
    // at 10 + 225 / 2 = 122.5. The flexible case shares a surplus of 400 as 1 to 3, which gives
    // 100 + 100 and 100 + 300. With 150 available, halfway between the minimum of 100 and the
    // preferred 200, both children get 75. At 60 the minimum wins and the block overflows.
    const Case cases[] = {
        {"preferred sizes from the start", {10, 10, 5, 0}, {{0, 100, 0}, {0, 50, 0}}, 400, {10, 115}, {100, 50}},
        {"block centred", {10, 10, 5, 0.5f}, {{0, 100, 0}, {0, 50, 0}}, 400, {122.5f, 227.5f}, {100, 50}},
        {"block at the end", {0, 0, 0, 1}, {{0, 100, 0}}, 400, {300}, {100}},
        {"surplus shared by flexible", {0, 0, 0, 0}, {{0, 100, 1}, {0, 100, 3}}, 600, {0, 200}, {200, 400}},
        {"too little space: between min and preferred",
         {0, 0, 0, 0},
         {{50, 100, 0}, {50, 100, 0}},
         150,
         {0, 75},
         {75, 75}},
        {"less than the minimum: minimum", {0, 0, 0, 0}, {{50, 100, 0}, {50, 100, 0}}, 60, {0, 50}, {50, 50}},
    };
    for (const Case& c : cases) {
        const auto slots = c.axis.Stack(c.children, c.available);
        // Stops the test on a wrong count, since the loop below uses the same index for all three
        // lists.
        ASSERT_EQ(slots.size(), c.positions.size()) << c.name;
        for (size_t i = 0; i < slots.size(); ++i) {
            EXPECT_FLOAT_EQ(slots[i].position, c.positions[i]) << c.name << " child " << i;
            EXPECT_FLOAT_EQ(slots[i].size, c.sizes[i]) << c.name << " child " << i;
        }
    }
}

TEST(LayoutAxis, TotalsIncludePaddingAndSpacing) {
    const LayoutAxis axis{10, 20, 5, 0};
    const std::vector<LayoutSizes> children{{10, 100, 0}, {20, 50, 1}, {0, 30, 0}};
    const LayoutSizes stacked = axis.StackedTotal(children);
    // The terms are the padding 10 + 20, the children's minimums 10 + 20 + 0, and two gaps of 5
    // between three children.
    EXPECT_FLOAT_EQ(stacked.min, 30 + 30 + 10);
    EXPECT_FLOAT_EQ(stacked.preferred, 30 + 180 + 10);
    EXPECT_FLOAT_EQ(stacked.flexible, 1);
    const LayoutSizes across = axis.AcrossTotal(children);
    // Across the axis the largest child counts, not the sum: 100 plus the padding of 30, without
    // spacing.
    EXPECT_FLOAT_EQ(across.preferred, 130);
}

TEST(LayoutAxis, AcrossClampsToPreferredOrFillsWhenFlexible) {
    struct Case {
        LayoutAxis axis;
        LayoutSizes child;
        float available;
        LayoutSlot slot;
    };
    // Padding leaves 280 of the 300. Alignment 0.5 puts the child at 10 + 180 / 2 = 100, and a
    // flexible child fills all 280. In the last case the minimum of 120 wins over both the
    // preferred 100 and the available 50.
    const Case cases[] = {
        {{10, 10, 0, 0}, {0, 100, 0}, 300, {10, 100}},
        {{10, 10, 0, 0.5f}, {0, 100, 0}, 300, {100, 100}},
        {{10, 10, 0, 0}, {0, 100, 1}, 300, {10, 280}},
        {{0, 0, 0, 0}, {120, 100, 0}, 50, {0, 120}},
    };
    for (const Case& c : cases) {
        const LayoutSlot slot = c.axis.Across(c.child, c.available);
        EXPECT_FLOAT_EQ(slot.position, c.slot.position);
        EXPECT_FLOAT_EQ(slot.size, c.slot.size);
    }
}

} // namespace
} // namespace engine::engine_ui_LayoutAxisTest
