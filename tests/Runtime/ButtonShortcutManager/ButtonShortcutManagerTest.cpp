/*
 * Presses scripted keys in a test world and checks which buttons were clicked. Each button adds
 * its name to `clicks`, so the vector shows both which ones reacted and in what order. Together
 * the tests pin down when a key counts: the button must be interactable, and what lies on top at
 * its place must be the button itself or a direct child of it.
 */
#include "Runtime/ButtonShortcutManager/ButtonShortcutManager.h"
#include "Runtime/UIFlow/TestCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Runtime_ButtonShortcutManager_ButtonShortcutManagerTest {

using engine::GameObject;
using engine::KeyCode;
using KesUtil::ButtonShortcutManager::ButtonShortcutInfo;
using KesUtil::ButtonShortcutManager::ButtonShortcutManager;

namespace {

class ButtonShortcutManagerTest : public testing::Test {
protected:
    ButtonShortcutManagerTest() {
        // The local name hides the member, hence `this->`. The canvas is drawn through the world's
        // main camera, so the world must exist before this runs.
        auto* canvas = this->canvas->gameObject()->GetComponent<engine::Canvas>();
        canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = engine::Camera::main();
        canvas->planeDistance = 10;
    }

    engine::Button* Button(const std::string& name, engine::Vector2 centre) {
        GameObject* object = test_canvas::Rect(name, canvas, centre, {300, 150});
        auto* image = object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<engine::Button>();
        // The image gives the button a graphic that a touch can land on.
        button->targetGraphic = image;
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    void Shortcuts(std::vector<ButtonShortcutInfo> list) {
        GameObject* object = GameObject::Create("Shortcuts");
        // The object stays inactive until the list is filled, so the manager first becomes active
        // with its entries in place.
        object->SetActive(false);
        object->AddComponent<ButtonShortcutManager>()->buttonShortcutInfo = std::move(list);
        object->SetActive(true);
    }
    // Presses the key for a frame and lets it go in the next; the clicks of the two frames.
    std::vector<std::string> Tap(KeyCode key) {
        // Drops earlier clicks, so the result belongs to this tap alone.
        clicks.clear();
        engine::Input::script()->KeyDown(key);
        world.Step();
        engine::Input::script()->KeyUp(key);
        world.Step();
        return clicks;
    }

    // Declared before the canvas so that it is built first and destroyed last; `MakeCanvas` needs
    // a running world.
    engine::test::TestWorld world;
    engine::Transform* canvas = test_canvas::MakeCanvas();
    std::vector<std::string> clicks;
};

using Clicks = std::vector<std::string>;

} // namespace

TEST_F(ButtonShortcutManagerTest, AListedKeyClicksItsButtonOnlyWhenATouchCould) {
    // The centres are 400 apart and each button is 150 high, so none covers another.
    engine::Button* play = Button("Play", {0, -400});
    engine::Button* menu = Button("Menu", {0, 0});
    engine::Button* shop = Button("Shop", {0, 400});
    Shortcuts({{play, KeyCode::Return, true}, {menu, KeyCode::Space, false}, {shop, KeyCode::Return, true}});
    world.Step();

    engine::Input::script()->KeyDown(KeyCode::Space);
    world.Step();
    EXPECT_EQ(clicks, Clicks{"Menu"}) << "a key-down entry clicks on the press";
    engine::Input::script()->KeyUp(KeyCode::Space);
    world.Step();
    // Letting go adds no second click for an entry that already clicked on the press.
    EXPECT_EQ(clicks, Clicks{"Menu"});

    EXPECT_EQ(Tap(KeyCode::Return), (Clicks{"Play", "Shop"})) << "a shared key clicks each button, in list order";

    play->SetInteractable(false);
    EXPECT_EQ(Tap(KeyCode::Return), Clicks{"Shop"}) << "a button that is not interactable ignores its key";

    // At 800 x 600 around (0, 400) the popup spans 100 to 700 in height and hides Shop, which
    // spans 325 to 475. It is created last and so lies on top. Play shares the key but is still
    // not interactable, so no click is left.
    GameObject* popup = test_canvas::Rect("Popup", canvas, {0, 400}, {800, 600});
    popup->AddComponent<engine::Image>();
    world.Step();
    EXPECT_EQ(Tap(KeyCode::Return), Clicks{}) << "a popup covers the shop button";
}

TEST_F(ButtonShortcutManagerTest, TheButtonsLabelMayBeOnTopButNotAnythingDeeper) {
    engine::Button* labelled = Button("Labelled", {0, 300});
    // Lies over the middle of its button as a direct child, which does not stop the click.
    GameObject* label = test_canvas::Rect("Label", labelled->transform(), {0, 0}, {200, 100});
    label->AddComponent<engine::Image>();
    engine::Button* deep = Button("Deep", {0, -300});
    // Has no image, so it cannot be hit itself; it only puts the badge one level further down, as
    // a grandchild of the button.
    GameObject* frame = test_canvas::Rect("Frame", deep->transform(), {0, 0}, {250, 120});
    GameObject* badge = test_canvas::Rect("Badge", frame->transform(), {0, 0}, {200, 100});
    badge->AddComponent<engine::Image>();
    // Both buttons share one key, so a single tap shows the difference between them.
    Shortcuts({{labelled, KeyCode::A, true}, {deep, KeyCode::A, true}});
    world.Step();
    EXPECT_EQ(Tap(KeyCode::A), Clicks{"Labelled"});
}

} // namespace Runtime_ButtonShortcutManager_ButtonShortcutManagerTest
