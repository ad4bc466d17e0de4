/*
 * Checks layout groups on real scene objects: a group places its children by their preferred
 * sizes, either during a world step or at once in a forced rebuild. The tests set up a list with
 * children, let the layout run and read the outcome from the RectTransforms. A layout that has
 * settled must not write to the transforms again.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include "UiScene.h"

#include <gtest/gtest.h>

namespace engine::engine_ui_LayoutGroupTest {
namespace {

class LayoutGroupTest : public ::testing::Test, public test::UiScene {
protected:
    // The 50 by 50 rectangle is only a starting size, different from the preferred heights used
    // here, so a child the group left alone would show.
    GameObject* Child(const std::string& name, Transform* parent, float preferredHeight) {
        GameObject* o = Rect(name, {0, 0}, {50, 50}, parent);
        o->AddComponent<LayoutElement>()->preferredHeightValue = preferredHeight;
        return o;
    }
    // Top edge below the parent's top and height, from the child's placement.
    static std::pair<float, float> TopAndHeight(const GameObject& o) {
        const RectTransform* r = o.rectTransform();
        const float height = r->sizeDelta().y;
        // The anchored position gives the pivot with y pointing up, so the part of the height
        // above the pivot is added and the sign turned. With height 100, pivot 0.5 and y = -80 the
        // top is -(-80 + 50) = 30. This holds for children anchored to the parent's top, where the
        // size delta is the full height.
        return {-(r->anchoredPosition().y + height * (1 - r->pivot().y)), height};
    }
};

TEST_F(LayoutGroupTest, VerticalGroupPlacesChildrenByPreferredSizeAndSpacing) {
    GameObject* list = Rect("List", {0, 0}, {400, 1000});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    // Of the width of 400 the 10 and 20 at the sides leave 370 for each child, and the 30 at the
    // top is where the first one starts.
    group->padding = {10, 20, 30, 0};
    group->spacing = 5;
    // Keeps the children at their preferred heights although the list is much taller than they
    // need.
    group->childForceExpandHeight = false;
    GameObject* a = Child("A", list->transform(), 100);
    GameObject* b = Child("B", list->transform(), 50);
    GameObject* hidden = Child("Hidden", list->transform(), 70);
    // An inactive child takes up neither its height nor a gap, so the caption follows directly
    // after B.
    hidden->SetActive(false);
    GameObject* text = Rect("Caption", {0, 0}, {10, 10}, list->transform());
    auto* caption = text->AddComponent<Text>();
    caption->fontSize = 24;
    caption->text = "Hi";
    world.Step();
    // Measured and not written as a number, because the height of a line depends on the font.
    const float line = caption->preferredHeight();
    ASSERT_GT(line, 24) << "a line of the font, higher than its size";

    struct Case {
        GameObject* child;
        float top, height;
    };
    // B starts at 30 + 100 + 5 = 135 and the caption at 135 + 50 + 5 = 190.
    const Case cases[] = {{a, 30, 100}, {b, 135, 50}, {text, 190, line}};
    for (const Case& c : cases) {
        const auto [top, height] = TopAndHeight(*c.child);
        EXPECT_FLOAT_EQ(top, c.top) << c.child->name;
        EXPECT_FLOAT_EQ(height, c.height) << c.child->name;
        EXPECT_FLOAT_EQ(c.child->rectTransform()->rect().width, 370) << "expanded across";
    }
    EXPECT_FLOAT_EQ(group->preferredHeight(), 30 + 100 + 5 + 50 + 5 + line);
}

TEST_F(LayoutGroupTest, ForceRebuildAppliesAtOnceAndFitterSizesTheList) {
    GameObject* list = Rect("List", {0, 0}, {300, 10});
    auto* group = list->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childForceExpandWidth = false;
    list->AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
    for (const char* name : {"A", "B", "C"})
        Rect(name, {0, 0}, {10, 10}, list->transform())->AddComponent<LayoutElement>()->preferredWidthValue = 80;
    // No world step comes before the checks, so this call alone has to size the list and place its
    // children.
    LayoutRebuilder::ForceRebuildLayoutImmediate(list->rectTransform());
    EXPECT_FLOAT_EQ(list->rectTransform()->rect().width, 3 * 80 + 2 * 10);
    // C starts after two children and two gaps, 2 * (80 + 10) = 180, and its pivot lies half its
    // width further on.
    EXPECT_FLOAT_EQ(GameObject::Find("C")->rectTransform()->anchoredPosition().x, 180 + 40);
}

TEST_F(LayoutGroupTest, UnchangedLayoutWritesNothing) {
    GameObject* list = Rect("List", {0, 0}, {400, 400});
    list->AddComponent<VerticalLayoutGroup>();
    GameObject* a = Child("A", list->transform(), 100);
    world.Step();
    // The first step placed the child and so changed its transform; resetting the flag only now
    // makes the check cover the second step alone.
    a->transform()->hasChanged = false;
    world.Step();
    EXPECT_FALSE(a->transform()->hasChanged);
}

} // namespace
} // namespace engine::engine_ui_LayoutGroupTest
