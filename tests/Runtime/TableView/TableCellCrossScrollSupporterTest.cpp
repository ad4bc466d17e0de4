/*
 * Plays pointer gestures on a cell area to check how one gesture is shared between a vertical
 * view, a horizontal view and the cell's own click. The fixture wires both views and the click
 * listener to one trigger, and each view pushes itself onto `began` and `ended`, so those lists
 * tell which view took the drag and how often. They and the click count carry over from one
 * gesture to the next within a test.
 */
#include "Runtime/TableView/TableCellCrossScrollSupporter.h"
#include "Runtime/TableView/EventControlledScrollRect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEventData.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Runtime_TableView_TableCellCrossScrollSupporterTest {

namespace {

using KesUtil::TableView::EventControlledScrollRect;
using KesUtil::TableView::TableCellCrossScrollSupporter;

// A cell area inside a vertical scroll view and a horizontal one, fed pointer events by hand.
class TableCellCrossScrollSupporterTest : public ::testing::Test {
protected:
    TableCellCrossScrollSupporterTest() {
        vertical = MakeView("Outer");
        horizontal = MakeView("Inner");
        engine::GameObject* area = engine::GameObject::CreateRect("Area");
        // Stays inactive until the supporter's fields and click listener are set, so it is not
        // activated half wired.
        area->SetActive(false);
        trigger = area->AddComponent<engine::EventTrigger>();
        auto* supporter = area->AddComponent<TableCellCrossScrollSupporter>();
        supporter->eventTrigger = trigger;
        supporter->horizontalScrollView = horizontal;
        supporter->verticalScrollView = vertical;
        supporter->onClickedCellAction.AddListener([this] { ++clicks; });
        area->SetActive(true);
    }

    EventControlledScrollRect* MakeView(const std::string& name) {
        auto* view = engine::GameObject::CreateRect(name)->AddComponent<EventControlledScrollRect>();
        view->OnBeginDragActions.AddListener([this, view] { began.push_back(view); });
        view->OnEndDragActions.AddListener([this, view] { ended.push_back(view); });
        return view;
    }

    // Down at (500, 500), then drags through the points, then up at the last one.
    void Gesture(const std::vector<engine::Vector2>& path) {
        engine::PointerEventData data;
        data.position = {500, 500};
        trigger->OnPointerDown(data);
        for (engine::Vector2 point : path) {
            data.position = point;
            trigger->OnDrag(data);
        }
        // With an empty path no drag is sent and the position is still (500, 500), which makes the
        // gesture a tap.
        trigger->OnPointerUp(data);
    }

    engine::test::TestWorld world;
    EventControlledScrollRect* vertical = nullptr;
    EventControlledScrollRect* horizontal = nullptr;
    engine::EventTrigger* trigger = nullptr;
    std::vector<EventControlledScrollRect*> began;
    std::vector<EventControlledScrollRect*> ended;
    int clicks = 0;
};

TEST_F(TableCellCrossScrollSupporterTest, TheFirstDirectionOfADragChoosesTheView) {
    struct Case {
        engine::Vector2 first;
        bool toVertical;
    };
    // Offsets from (500, 500) are compared without their sign: (495, 460) is 5 across and 40 along
    // y, so vertical. The tie at (520, 520) goes to the horizontal view.
    const Case cases[] = {
        {{530, 510}, false}, {{510, 530}, true}, {{520, 520}, false}, {{495, 460}, true}, {{460, 505}, false},
    };
    for (const Case& c : cases) {
        began.clear();
        ended.clear();
        // The second point adds 40 on both axes and must neither switch the view nor begin a
        // second drag. It also leaves the release far from the start, so no click is counted.
        Gesture({c.first, {c.first.x + 40, c.first.y + 40}});
        EventControlledScrollRect* chosen = c.toVertical ? vertical : horizontal;
        EXPECT_EQ(began, std::vector<EventControlledScrollRect*>{chosen}) << c.first.x << "," << c.first.y;
        EXPECT_EQ(ended, std::vector<EventControlledScrollRect*>{chosen});
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(TableCellCrossScrollSupporterTest, ReleasedNearWhereItWentDownIsAClickThatAlsoEndsItsDrag) {
    // The first step is purely sideways, so the horizontal view takes the drag; the release is
    // about 11 pixels from the start, so the click comes on top of the drag's end.
    Gesture({{520, 500}, {510, 505}});
    EXPECT_EQ(clicks, 1) << "moved 20 pixels and came back within 15";
    EXPECT_EQ(ended, std::vector<EventControlledScrollRect*>{horizontal});
    Gesture({});
    EXPECT_EQ(clicks, 2) << "a tap";
    EXPECT_EQ(ended.size(), 1u) << "no drag to end";
    Gesture({{500, 530}, {500, 516}});
    EXPECT_EQ(clicks, 2) << "released 16 pixels away";
}

} // namespace

} // namespace Runtime_TableView_TableCellCrossScrollSupporterTest
