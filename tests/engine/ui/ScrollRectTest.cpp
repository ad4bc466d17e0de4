/*
 * Builds a vertical list taller than its view and moves it by program, by drag and by wheel, then
 * reads the content's anchored position to see where it ended. The content hangs from the view's
 * top edge, so y is 0 at the top and grows to 1200 at the bottom. Positions are written at once,
 * while change events and inertia need the world to step, which is why the tests step between
 * acting and checking. Table-driven tests that move the list by drag or wheel build a new scene
 * for each row, so no scroll position or velocity carries over.
 */
#include "engine/ui/ScrollRect.h"

#include "UiScene.h"
#include "engine/input/Input.h"
#include "engine/ui/RectMask2D.h"

#include <gtest/gtest.h>

namespace engine::engine_ui_ScrollRectTest {
namespace {

// A vertical list: a 600 x 800 view over 600 x 2000 content anchored at the top.
struct ListScene : test::UiScene {
    ListScene() {
        GameObject* view = Rect("View", {0, 0}, {600, 800});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* c = GameObject::CreateRect("Content", view->transform());
        // Both anchors lie on the top edge and span its width, so a size delta of 0 in x means as
        // wide as the view, while 2000 is the real height. With the pivot on the top edge too,
        // anchored y is the distance scrolled.
        c->rectTransform()->SetAnchorMin({0, 1});
        c->rectTransform()->SetAnchorMax({1, 1});
        c->rectTransform()->SetPivot({0.5f, 1});
        c->rectTransform()->SetSizeDelta({0, 2000});
        content = c->rectTransform();
        scroll->content = content;
        // The listener holds this scene's address, so a scene must not be copied or moved once it
        // is built.
        scroll->onValueChanged.AddListener([this](Vector2 v) { changes.push_back(v); });
        // Runs one step so that the layout is in place before a test reads or changes the
        // position.
        world.Step();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> changes;
};

TEST(ScrollRect, NormalizedPositionRunsFromBottomToTop) {
    ListScene s;
    EXPECT_FLOAT_EQ(s.scroll->verticalNormalizedPosition(), 1) << "content at its top";
    struct Case {
        float normalized, contentY;
    };
    // The content overhangs the view by 2000 - 800 = 1200, and y is (1 - normalized) * 1200: 0.5
    // gives 600 and 0 gives the full 1200.
    const Case cases[] = {{0, 1200}, {0.5f, 600}, {1, 0}};
    for (const Case& c : cases) {
        s.scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(s.content->anchoredPosition().y, c.contentY, 1e-3f) << c.normalized;
        EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), c.normalized, 1e-5f);
    }
}

TEST(ScrollRect, ValueChangesAreRaisedInTheLayoutStepWhenTheContentMoved) {
    ListScene s;
    s.world.Step(2);
    // Neither the first layout nor idle steps count as a change, so a listener is not called for
    // the starting position.
    EXPECT_TRUE(s.changes.empty());
    s.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_TRUE(s.changes.empty()) << "not at once";
    s.world.Step();
    ASSERT_EQ(s.changes.size(), 1u);
    EXPECT_NEAR(s.changes[0].y, 0.5f, 1e-5f);
}

TEST(ScrollRect, DragMovesTheContentAndInertiaCarriesItOn) {
    struct Case {
        const char* name;
        MovementType movement;
        bool inertia;
        Vector2 drag;
        bool movesAfterRelease;
        float minY, maxY; // where the content ends, after it settles
    };
    // With 300 pixels dragged in 6 moves of 50, the first move passes the threshold and is used up
    // by starting the drag, which leaves 250. The inertia row gives only a range, from the dragged
    // distance to the bottom end, as the exact resting place is not what is tested.
    const Case cases[] = {
        {"inertia carries on", MovementType::Elastic, true, {0, 300}, true, 300, 1200},
        // The move up to the drag's start (beyond 10 pixels) does not scroll.
        {"no inertia: stops where released", MovementType::Elastic, false, {0, 300}, false, 250, 250},
        {"elastic pulled beyond the top springs back", MovementType::Elastic, false, {0, -300}, true, 0, 0},
        {"clamped never leaves the view", MovementType::Clamped, false, {0, -300}, false, 0, 0},
    };
    for (const Case& c : cases) {
        ListScene s;
        s.scroll->movementType = c.movement;
        s.scroll->inertia = c.inertia;
        const Vector2 start = test::UiDriver::ScreenPoint(*GameObject::Find("View"));
        s.driver.Drag(start, start + c.drag, 6);
        // Read right after the release and compared one step later, this tells movement that goes
        // on by itself from movement the drag made.
        const float released = s.content->anchoredPosition().y;
        s.world.Step();
        EXPECT_EQ(s.content->anchoredPosition().y != released, c.movesAfterRelease) << c.name;
        // Gives the inertia or the spring time to come to rest; the half unit allowed below covers
        // what is left of the approach.
        s.world.Step(120);
        EXPECT_GE(s.content->anchoredPosition().y, c.minY - 0.5f) << c.name;
        EXPECT_LE(s.content->anchoredPosition().y, c.maxY + 0.5f) << c.name;
    }
}

TEST(ScrollRect, StopMovementEndsTheInertia) {
    ListScene s;
    const Vector2 start = test::UiDriver::ScreenPoint(*GameObject::Find("View"));
    s.driver.Drag(start, start + Vector2(0, 300), 3);
    // Without a velocity here the content would stand still anyway and the check at the end would
    // prove nothing.
    ASSERT_NE(s.scroll->velocity, Vector2::zero);
    s.scroll->StopMovement();
    const float y = s.content->anchoredPosition().y;
    s.world.Step(5);
    EXPECT_EQ(s.content->anchoredPosition().y, y);
}

TEST(ScrollRect, TheWheelOverTheViewScrollsItWithinItsEnds) {
    struct Case {
        const char* name;
        bool horizontal, vertical;
        Vector2 turn;     // notches
        Vector2 expected; // the content's anchored position afterwards
    };
    // 120 units a notch; the content starts at its top (y 0) and may move up to y 1200.
    const Case cases[] = {
        {"towards the user shows what lies below", false, true, {0, -2}, {0, 240}},
        {"away from the user at the top stays at the top", false, true, {0, 3}, {0, 0}},
        {"a long turn stops at the bottom", false, true, {0, -40}, {0, 1200}},
        {"a touchpad's fine steps", false, true, {0, -0.25f}, {0, 30}},
        {"sideways on a vertical list scrolls it", false, true, {1.5f, 0}, {0, 180}},
        {"on both axes the sideways turn moves nothing sideways here", true, true, {1, -1}, {0, 120}},
    };
    for (const Case& c : cases) {
        ListScene s;
        // Overrides the scene's own setting of horizontal = false, which the last row needs in
        // order to have both axes on.
        s.scroll->horizontal = c.horizontal;
        s.scroll->vertical = c.vertical;
        // The wheel acts on what lies under the pointer, so the pointer is placed before the turn
        // is scripted.
        Input::script()->SetMousePosition(test::UiDriver::ScreenPoint(*GameObject::Find("View")));
        Input::script()->Scroll(c.turn);
        s.world.Step(2);
        EXPECT_NEAR(s.content->anchoredPosition().x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(s.content->anchoredPosition().y, c.expected.y, 1e-3f) << c.name;
    }
}

TEST(ScrollRect, TheWheelReachesTheListThroughItsButtonsButNotBesideIt) {
    struct Case {
        const char* name;
        Vector2 at; // canvas units from the centre
        float contentY;
    };
    // The view's top is 400 above the canvas centre and the row sits 100 below it, so y 300 hits
    // the row's middle. The view reaches 300 to each side, so x 450 is beside it but still within
    // the canvas half width of 540.
    const Case cases[] = {
        {"over a button in the list", {0, 300}, 120},
        {"beside the list", {450, 0}, 0},
    };
    for (const Case& c : cases) {
        ListScene s;
        RectTransform* row = s.MakeButton("Row", {0, -100}, {500, 100}, s.content)->gameObject()->rectTransform();
        // Moves the row's anchor to the content's top centre, so that its y of -100 counts from
        // the top of the list and not from the middle of 2000 units.
        row->SetAnchorMin({0.5f, 1});
        row->SetAnchorMax({0.5f, 1});
        s.world.Step();
        // (540, 960) is the middle of the 1080 x 1920 canvas; adding the offset directly takes one
        // canvas unit as one pixel.
        const Vector2 screen = Vector2(540, 960) + c.at;
        Input::script()->SetMousePosition(screen);
        Input::script()->Scroll({0, -1});
        s.world.Step(2);
        EXPECT_NEAR(s.content->anchoredPosition().y, c.contentY, 1e-3f) << c.name;
        // Turning the wheel over the button must not count as a click on it.
        EXPECT_TRUE(s.clicks.empty()) << c.name;
    }
}

} // namespace
} // namespace engine::engine_ui_ScrollRectTest
