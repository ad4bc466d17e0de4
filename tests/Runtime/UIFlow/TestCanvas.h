#pragma once

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"

#include <string>

// The pieces the test screens are laid out with, on a 1080 x 1920 overlay canvas.
namespace test_canvas {

// A camera over a black background and an overlay canvas of the reference size; returns the canvas.
inline engine::Transform* MakeCanvas() {
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographicSize = 9.6f;
    camera->backgroundColor = engine::Color::black;
    engine::GameObject* canvas = engine::GameObject::CreateRect("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    return canvas->transform();
}

// A rectangle of `size` centred at `centre` (units from the parent's centre).
inline engine::GameObject* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 centre,
                                engine::Vector2 size) {
    engine::GameObject* object = engine::GameObject::CreateRect(name, parent);
    object->rectTransform()->SetAnchoredPosition(centre);
    object->rectTransform()->SetSizeDelta(size);
    return object;
}

// A rectangle filling its parent.
inline engine::GameObject* FullScreen(const std::string& name, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::CreateRect(name, parent);
    object->rectTransform()->SetAnchorMin({0, 0});
    object->rectTransform()->SetAnchorMax({1, 1});
    object->rectTransform()->SetSizeDelta({0, 0});
    return object;
}

// A white text centred in its rectangle.
inline engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 centre,
                           engine::Vector2 size, int fontSize, const std::string& text = "") {
    auto* label = Rect(name, parent, centre, size)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = engine::Color::white;
    return label;
}

} // namespace test_canvas
