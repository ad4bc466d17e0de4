/*
 * Checks that a LayoutElementAutoFill takes the room its siblings leave along the axis of the
 * parent's layout group, and that it only warns when the parent has no group. The first test
 * builds a 500 x 500 group for each case, with the filling child between two siblings of fixed
 * size, and reads the size after the layout has run.
 */
#include "WidgetTest.h"

#include "Runtime/UI/LayoutElementAutoFill.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Runtime_UI_LayoutElementAutoFillTest {

using KesUtil::UI::LayoutElementAutoFill;

namespace {

using LayoutElementAutoFillTest = WidgetTest;

TEST_F(LayoutElementAutoFillTest, TakesTheSpaceTheSiblingsLeave) {
    struct Case {
        bool vertical;
        float siblingA, siblingB;
        float filled;
    };
    // The fill is 500 less both siblings, with 0 as the floor: 500 - 100 - 150 = 250, 500 - 600 -
    // 600 gives 0 instead of -700, and 500 - 120 - 80 = 300.
    const Case cases[] = {{true, 100, 150, 250}, {true, 600, 600, 0}, {false, 120, 80, 300}};
    for (const Case& c : cases) {
        engine::GameObject* group = test_canvas::Rect("Group", canvas, {0, 0}, {500, 500});
        if (c.vertical) {
            // With child control off, the group keeps the siblings at their own extents, which the
            // expected values are worked out from.
            group->AddComponent<engine::VerticalLayoutGroup>()->childControlHeight = false;
        } else {
            group->AddComponent<engine::HorizontalLayoutGroup>()->childControlWidth = false;
        }
        const auto child = [&](const char* name, float extent) {
            return test_canvas::Rect(name, group->transform(), {0, 0},
                                     c.vertical ? engine::Vector2{500, extent} : engine::Vector2{extent, 500});
        };
        child("A", c.siblingA);
        // The starting extent of 10 does not count as used space, or the first case would give
        // 240.
        engine::GameObject* fill = child("Fill", 10);
        child("B", c.siblingB);
        fill->AddComponent<LayoutElementAutoFill>();
        world.Step(2);
        const engine::Vector2 size = fill->rectTransform()->sizeDelta();
        EXPECT_FLOAT_EQ(c.vertical ? size.y : size.x, c.filled) << c.siblingA << " + " << c.siblingB;
        EXPECT_FLOAT_EQ(c.vertical ? size.x : size.y, 500) << "the other dimension is kept";
        engine::Destroy(group);
        world.Step();
    }
}

TEST_F(LayoutElementAutoFillTest, WithoutALayoutGroupItWarnsAndKeepsItsSize) {
    engine::GameObject* parent = test_canvas::Rect("Plain", canvas, {0, 0}, {500, 500});
    engine::GameObject* fill = test_canvas::Rect("Fill", parent->transform(), {0, 0}, {40, 40});
    // The capture has to exist before the component is added, so that a warning logged on creation
    // is caught too.
    engine::LogCapture log;
    fill->AddComponent<LayoutElementAutoFill>();
    world.Step();
    EXPECT_TRUE(log.Contains("Not Found layoutgroup"));
    EXPECT_EQ(fill->rectTransform()->sizeDelta(), (engine::Vector2{40, 40}));
}

} // namespace

} // namespace Runtime_UI_LayoutElementAutoFillTest
