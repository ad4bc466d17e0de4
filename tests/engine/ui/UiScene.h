#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"
#include "support/UiDriver.h"

#include <string>
#include <vector>

namespace engine::test {

// A test world with an overlay canvas (1080 x 1920) and helpers to build widgets on it.
struct UiScene {
    UiScene() {
        canvasObject = GameObject::CreateRect("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
    }

    // A rectangle centred at `centre` (canvas units from the canvas centre) of `size`.
    GameObject* Rect(const std::string& name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
        GameObject* o = GameObject::CreateRect(name, parent ? parent : canvasObject->transform());
        o->rectTransform()->SetAnchoredPosition(centre);
        o->rectTransform()->SetSizeDelta(size);
        return o;
    }

    // A rectangle filling its parent.
    GameObject* Fill(const std::string& name, Transform* parent = nullptr) {
        GameObject* o = GameObject::CreateRect(name, parent ? parent : canvasObject->transform());
        o->rectTransform()->SetAnchorMin({0, 0});
        o->rectTransform()->SetAnchorMax({1, 1});
        o->rectTransform()->SetSizeDelta({0, 0});
        return o;
    }

    // A button with an image and a label child; clicks append `name` to `clicks`.
    Button* MakeButton(const std::string& name, Vector2 centre, Vector2 size = {300, 120},
                       Transform* parent = nullptr) {
        GameObject* o = Rect(name, centre, size, parent);
        auto* image = o->AddComponent<Image>();
        auto* button = o->AddComponent<Button>();
        button->targetGraphic = image;
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        GameObject* label = Fill(name + "Label", o->transform());
        label->AddComponent<Text>()->text = name;
        return button;
    }

    TestWorld world;
    UiDriver driver{[this](int frames) { world.Step(frames); }};
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
};

} // namespace engine::test
