/*
 * Sends simulated touches through the event system and checks which objects react to them. A test
 * builds its widgets in a UiScene, the driver presses, moves and lifts fingers, and a ray cast at
 * the touched point decides which object is in front. From there the touch becomes a click, a drag
 * or a scroll, and the scene's buttons record their names in the clicks list when they are
 * clicked. What lies in front depends on the canvas order first, then on the order of scenes and
 * of objects in the hierarchy.
 */
#include "engine/ui/EventSystem.h"

#include "UiScene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

namespace engine::engine_ui_EventSystemTest {
namespace {

using Clicks = std::vector<std::string>;

// Inheriting from the scene gives each test a new one and lets it use the scene's members
// directly. The tests with case tables use plain TEST instead, because they need a new scene for
// each case.
class EventSystemTest : public ::testing::Test, public test::UiScene {};

TEST_F(EventSystemTest, ClickReachesTheListenersInOrderAlsoThroughTheLabel) {
    Button* button = MakeButton("Play", {0, 0});
    // MakeButton has already added the listener that records the button's name, so this one is the
    // second in the list.
    button->onClick.AddListener([this] { clicks.push_back("second listener"); });
    driver.Click("Play");
    EXPECT_EQ(clicks, (Clicks{"Play", "second listener"}));
    clicks.clear();
    // The label lies over the button and takes the hit itself, so the click has to be passed up to
    // the button that contains it.
    driver.Click("PlayLabel");
    EXPECT_EQ(clicks, (Clicks{"Play", "second listener"}));
}

TEST(EventSystem, WhatIsInFrontTakesTheClick) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture anything; the scene
        // reaches them as the argument.
        void (*cover)(test::UiScene&);
        Clicks clicks;
    };
    // The cover is added after the Back button. An empty list means that the click was swallowed,
    // and "Back" means that it got through.
    const Case cases[] = {
        {"nothing in front", [](test::UiScene&) {}, {"Back"}},
        {"full-screen image in front", [](test::UiScene& s) { s.Fill("Cover")->AddComponent<Image>(); }, {}},
        {"invisible image in front still blocks",
         [](test::UiScene& s) { s.Fill("Cover")->AddComponent<Image>()->color = Color::clear; },
         {}},
        {"image that is no ray-cast target",
         [](test::UiScene& s) { s.Fill("Cover")->AddComponent<Image>()->raycastTarget = false; },
         {"Back"}},
        {"image behind the button",
         [](test::UiScene& s) { s.Fill("Cover")->AddComponent<Image>()->transform()->SetAsFirstSibling(); },
         {"Back"}},
        {"non-interactable button in front ignores the click and blocks",
         [](test::UiScene& s) {
             // This button would record "Front" if it were clicked, so the empty list shows both
             // that it ignored the click and that Back didn't receive it.
             s.MakeButton("Front", {0, 0})->SetInteractable(false);
         },
         {}},
        {"disabled button in front: its image still blocks",
         [](test::UiScene& s) {
             // Only the button component is switched off; the image on the same object stays a
             // target for the ray cast.
             s.MakeButton("Front", {0, 0})->SetEnabled(false);
         },
         {}},
        {"inactive cover",
         [](test::UiScene& s) { s.Fill("Cover")->AddComponent<Image>()->gameObject()->SetActive(false); },
         {"Back"}},
        {"overlay canvas of higher order in front",
         [](test::UiScene& s) {
             GameObject* top = GameObject::CreateRect("TopCanvas");
             top->AddComponent<Canvas>()->SetSortingOrder(5);
             s.Fill("Cover", top->transform())->AddComponent<Image>();
             // Both canvases get an order of their own, so the values are compared with each
             // other: 5 is in front of 1.
             s.canvas->SetSortingOrder(1);
         },
         {}},
        {"overlay canvas of the same order later in the hierarchy in front",
         [](test::UiScene& s) {
             // Both canvases keep the same order, so the place in the hierarchy decides, and a
             // root object created later comes later.
             GameObject* later = GameObject::CreateRect("LaterCanvas");
             later->AddComponent<Canvas>();
             s.Fill("Cover", later->transform())->AddComponent<Image>();
         },
         {}},
        {"overlay canvas of the same order earlier in the hierarchy behind",
         [](test::UiScene& s) {
             GameObject* earlier = GameObject::CreateRect("EarlierCanvas");
             earlier->AddComponent<Canvas>();
             s.Fill("Cover", earlier->transform())->AddComponent<Image>();
             // Puts this canvas before the scene's own canvas, so the same tie now goes the other
             // way.
             earlier->transform()->SetAsFirstSibling();
         },
         {"Back"}},
        {"canvas of the same order in a scene loaded later in front",
         [](test::UiScene&) {
             // Registering only stores the function that fills the scene; loading runs it. The
             // additive mode keeps the test's scene, and with it the Back button, loaded.
             SceneManager::RegisterScene("Overlay", [](Scene&) {
                 GameObject* top = GameObject::CreateRect("OverlayCanvas");
                 top->AddComponent<Canvas>();
                 GameObject* cover = GameObject::CreateRect("Cover", top->transform());
                 // Anchors in the two opposite corners together with a zero size delta stretch the
                 // cover over its whole canvas.
                 cover->rectTransform()->SetAnchorMin({0, 0});
                 cover->rectTransform()->SetAnchorMax({1, 1});
                 cover->rectTransform()->SetSizeDelta({0, 0});
                 cover->AddComponent<Image>();
             });
             SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
         },
         {}},
        {"overlay canvas of lower order behind",
         [](test::UiScene& s) {
             GameObject* low = GameObject::CreateRect("LowCanvas");
             // This canvas comes later in the hierarchy, but its lower order counts first and puts
             // it behind.
             low->AddComponent<Canvas>()->SetSortingOrder(-1);
             s.Fill("Cover", low->transform())->AddComponent<Image>();
         },
         {"Back"}},
    };
    for (const Case& c : cases) {
        test::UiScene scene;
        scene.MakeButton("Back", {0, 0});
        c.cover(scene);
        scene.world.Step();
        // Clicks a point on the screen and not a named object, so whatever the cover has put in
        // front there gets the touch.
        scene.driver.Click(test::UiDriver::ScreenPoint(*GameObject::Find("Back")));
        EXPECT_EQ(scene.clicks, c.clicks) << c.name;
    }
}

TEST_F(EventSystemTest, TestWorldClicksByName) {
    MakeButton("BattleBtn", {0, -400});
    world.Click("BattleBtn");
    EXPECT_EQ(clicks, Clicks{"BattleBtn"});
}

TEST_F(EventSystemTest, ReleaseElsewhereOrAfterDeactivationClicksNothing) {
    MakeButton("Play", {0, 0});
    MakeButton("Other", {0, 500});
    driver.Press("Play");
    driver.TouchMove(0, test::UiDriver::ScreenPoint(*GameObject::Find("Other")));
    // Gives the move a frame of its own while the finger is still down, so the release happens
    // over the other button.
    driver.Step();
    driver.Release();
    EXPECT_EQ(clicks, Clicks{}) << "released over another button";
    driver.Press("Play");
    // The finger stays where it was, so only the missing button can keep the release from becoming
    // a click.
    GameObject::Find("Play")->SetActive(false);
    driver.Release();
    EXPECT_EQ(clicks, Clicks{}) << "deactivated while pressed";
}

TEST(EventSystem, PressThatMovesBeyondTenPixelsScrollsAndClicksNothing) {
    struct Case {
        float move;
        int clicks;
        bool scrolled;
    };
    // The distances lie on both sides of the limit of ten pixels: 0 and 8 remain a click, while 40
    // and 300 become a scroll that takes the click away from the button.
    const Case cases[] = {{0, 1, false}, {8, 1, false}, {40, 0, true}, {300, 0, true}};
    for (const Case& c : cases) {
        test::UiScene scene;
        GameObject* view = scene.Rect("View", {0, 0}, {600, 800});
        // Gives the view a graphic that the ray cast can hit.
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        // Without inertia the content moves only with the finger and doesn't glide on after the
        // release.
        scroll->inertia = false;
        // The content is 2000 high in a view of 800 and centred in it, so 600 stick out at either
        // end, more than the longest drag of 300.
        GameObject* content = scene.Rect("Content", {0, 0}, {600, 2000}, view->transform());
        scroll->content = content->rectTransform();
        // The drag starts on this button, so it has to be passed up to the scroll view that
        // contains it.
        scene.MakeButton("Row", {0, 0}, {500, 120}, content->transform());
        scene.world.Step();
        // Read after the step, so that a change made by the first layout isn't taken for
        // scrolling.
        const float before = content->rectTransform()->anchoredPosition().y;
        scene.driver.Drag("Row", {0, c.move}, 4);
        EXPECT_EQ(static_cast<int>(scene.clicks.size()), c.clicks) << "moved " << c.move;
        EXPECT_EQ(content->rectTransform()->anchoredPosition().y != before, c.scrolled) << "moved " << c.move;
    }
}

TEST_F(EventSystemTest, RaycastAllListsHitsTopmostFirstAndPointerOverUi) {
    MakeButton("Play", {0, 0});
    const Vector2 point = test::UiDriver::ScreenPoint(*GameObject::Find("Play"));
    const auto hits = EventSystem::Current().RaycastAll(point);
    // The label and the button's own image are both hit; the label comes first because a child is
    // drawn over its parent.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name, "PlayLabel");
    EXPECT_EQ(hits[1].gameObject->name, "Play");
    EXPECT_TRUE(EventSystem::Current().RaycastAll({5, 5}).empty());

    driver.Press(point);
    EXPECT_TRUE(EventSystem::Current().IsPointerOverGameObject(0));
    // The touch lands on the label, yet the button above it in the hierarchy becomes the selected
    // object.
    EXPECT_EQ(EventSystem::Current().currentSelectedGameObject(), GameObject::Find("Play"));
    driver.Release();
    // A second finger with its own id, in a corner where the ray cast above found nothing.
    driver.Press({5, 5}, 1);
    EXPECT_FALSE(EventSystem::Current().IsPointerOverGameObject(1));
    EXPECT_EQ(Input::touchCount(), 1) << "touches on and off the UI reach Input";
    driver.Release(1);
}

TEST_F(EventSystemTest, EventTriggerHearsEachKindAndExitComesWhilePressed) {
    GameObject* pad = Rect("Pad", {0, 0}, {400, 400});
    pad->AddComponent<Image>();
    auto* trigger = pad->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    const std::pair<EventTriggerType, const char*> kinds[] = {
        {EventTriggerType::PointerEnter, "enter"}, {EventTriggerType::PointerExit, "exit"},
        {EventTriggerType::PointerDown, "down"},   {EventTriggerType::PointerUp, "up"},
        {EventTriggerType::PointerClick, "click"}, {EventTriggerType::BeginDrag, "begin"},
        {EventTriggerType::Drag, "drag"},          {EventTriggerType::EndDrag, "end"},
    };
    // Each listener keeps its own copy of the word, since the loop's variables are gone by the
    // time an event arrives.
    for (const auto& [kind, word] : kinds)
        trigger->On(kind).AddListener([&seen, w = word](PointerEventData&) { seen.push_back(w); });
    const Vector2 centre = test::UiDriver::ScreenPoint(*pad);
    driver.Click(centre);
    // A touch has no hovering pointer, so lifting the finger also ends the stay over the pad and
    // the exit comes last.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    seen.clear();
    driver.Press(centre);
    // The pad reaches 200 from its centre, so a move of 600 ends well outside it.
    driver.TouchMove(0, centre + Vector2(0, 600));
    driver.Step();
    driver.Release();
    // The exit comes as soon as the finger leaves, but the pad keeps receiving the drag that began
    // on it. The up event comes before the end of the drag, and there is no click because the
    // press became a drag.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "exit", "begin", "drag", "up", "end"}));
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtons) {
    MakeButton("Left", {-300, 0});
    MakeButton("Right", {300, 0});
    driver.TouchDown(0, test::UiDriver::ScreenPoint(*GameObject::Find("Left")));
    // Both fingers go down before the step, so the two presses arrive in the same frame and must
    // be tracked separately by finger id.
    driver.TouchDown(1, test::UiDriver::ScreenPoint(*GameObject::Find("Right")));
    driver.Step();
    driver.TouchUp(1);
    driver.Step();
    // Finger 1 completes its own click while finger 0 still holds the other button.
    EXPECT_EQ(clicks, Clicks{"Right"});
    driver.TouchUp(0);
    driver.Step();
    EXPECT_EQ(clicks, (Clicks{"Right", "Left"}));
}

TEST(EventSystem, CameraCanvasIsHitThroughItsCamera) {
    test::UiScene scene;
    GameObject* eye = GameObject::Create("Eye");
    // The camera stands away from the origin, so a hit test that left the camera out would look in
    // the wrong place.
    eye->transform()->SetPosition({10, 20, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographicSize = 8;
    scene.canvas->renderMode = RenderMode::ScreenSpaceCamera;
    scene.canvas->worldCamera = camera;
    scene.MakeButton("Play", {200, -500});
    scene.world.Step();
    // The canvas fills the camera's view: canvas units map to screen pixels one to one.
    scene.driver.Click(Vector2(540 + 200, 960 - 500));
    EXPECT_EQ(scene.clicks, Clicks{"Play"});
    // The way back from the object to the screen has to give the same point: 540 + 200 = 740 and
    // 960 - 500 = 460.
    const Vector2 point = test::UiDriver::ScreenPoint(*GameObject::Find("Play"));
    EXPECT_NEAR(point.x, 740, 1e-2f);
    EXPECT_NEAR(point.y, 460, 1e-2f);
}

} // namespace
} // namespace engine::engine_ui_EventSystemTest
