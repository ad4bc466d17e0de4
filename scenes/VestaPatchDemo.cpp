/*
 * Registers the demo scene, the bundle scene and the cube template under the names they are looked
 * up by, and holds the functions that build them. BuildVestaPatchDemo makes the camera and an
 * object with a DemoTester, then turns each row of the Buttons table into a button that calls one
 * DemoTester method. Registration has to come before anything asks for these scenes or the
 * template by name.
 */
#include "scenes/VestaPatchDemo.h"

#include "VestaPatch/DemoTester.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/UiKit.h"

#include <array>

namespace {

using Orin::VestaPatch::DemoTester;

// The resource path the demo's cube bundle names.
constexpr const char* CubeBuilder = "VestaPatch/Demo/Cube_B";

// One row of the button table. topLeft counts right and down from the canvas's top left corner,
// and action is the DemoTester method a click calls.
struct DemoButton {
    const char* name;
    const char* label;
    engine::Vector2 topLeft;
    void (DemoTester::*action)();
};

constexpr engine::Vector2 ButtonSize{150.0f, 80.0f};
// Rows are 90 units apart, the 80 of ButtonSize plus a gap of 10: 50, 140, 230, 320. The builder
// loops over this array, so a further button needs only a further row.
constexpr std::array Buttons{
    DemoButton{"LoadBundleBtn", "Load Bundle", {5.0f, 50.0f}, &DemoTester::LoadBundle},
    DemoButton{"UnloadBundleBtn", "Unload Bundle", {5.0f, 140.0f}, &DemoTester::UnloadBundle},
    DemoButton{"LoadSceneBtn", "Load Scene", {5.0f, 230.0f}, &DemoTester::LoadScene},
    DemoButton{"UnloadSceneBtn", "Unload Scene", {5.0f, 320.0f}, &DemoTester::UnloadScene},
};

engine::GameObject* BuildCube(engine::Transform* parent) {
    engine::GameObject* cube = engine::GameObject::Create("Cube_B", parent);
    cube->AddComponent<engine::SpriteRenderer>()->sprite =
        engine::Resources::Load<engine::Sprite>("Sprites/NormalIcon/NormalIcon_0");
    return cube;
}

// The text's rectangle is a child of the panel and fills it, so moving or resizing the panel takes
// the text along.
void BuildBundleScene(engine::Scene&) {
    engine::GameObject* canvas = UiKit::Canvas("BundleSceneCanvas", 10);
    engine::GameObject* panel = UiKit::Rect("BundleScenePanel", canvas->transform(), {0.0f, -700.0f}, {600.0f, 140.0f});
    UiKit::Image(panel, {0.1f, 0.3f, 0.2f, 0.9f});
    UiKit::Label(UiKit::Fill("BundleSceneText", panel->transform()), "BundleScene", 48);
}

} // namespace

void RegisterVestaPatchDemo() {
    engine::SceneManager::RegisterScene("VestaPatchDemo", BuildVestaPatchDemo);
    // The name comes from DemoTester instead of being repeated here, so a rename there carries
    // over.
    engine::SceneManager::RegisterScene(DemoTester::BundleScene, BuildBundleScene);
    engine::Resources::Add<engine::Template>(CubeBuilder, std::make_shared<engine::Template>(BuildCube));
}

void BuildVestaPatchDemo(engine::Scene&) {
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    eye->AddComponent<engine::Camera>()->orthographicSize = 9.6f;

    engine::GameObject* root = engine::GameObject::Create("DemoTester");
    auto* tester = root->AddComponent<DemoTester>();
    // Below the demo's object, so the buttons live as long as it does.
    engine::GameObject* canvas = UiKit::Canvas("DemoCanvas", 100, root->transform());
    for (const DemoButton& spec : Buttons) {
        engine::Button* button = UiKit::Button(spec.name, canvas->transform(), {}, ButtonSize, spec.label, 20);
        engine::RectTransform* rect = button->gameObject()->rectTransform();
        // Anchors and pivot share the top left corner, so the anchored position is the distance
        // from the canvas's corner to the button's own corner, whatever the button's size.
        rect->SetAnchorMin(UiKit::TopLeft);
        rect->SetAnchorMax(UiKit::TopLeft);
        rect->SetPivot(UiKit::TopLeft);
        // The table's y grows downwards and the rectangle's upwards, hence the sign: {5, 140} is
        // placed at (5, -140) and reaches down to -220.
        rect->SetAnchoredPosition({spec.topLeft.x, -spec.topLeft.y});
        // Holds a Ref and a copy of the method pointer, so a click after the tester is destroyed
        // does nothing.
        button->onClick.AddListener([tester = engine::Ref<DemoTester>(tester), action = spec.action] {
            if (tester) (tester.get()->*action)();
        });
    }
}
