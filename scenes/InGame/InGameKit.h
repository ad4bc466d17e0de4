#pragma once

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/SimpleUI.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

// The pieces the battle scene's areas share, on top of UiKit.
class InGameKit {
public:
    InGameKit() = delete;

    static constexpr engine::Color Panel{0.08f, 0.09f, 0.14f, 0.85f};
    static constexpr engine::Color Dim{0.0f, 0.0f, 0.0f, 0.65f};
    static constexpr engine::Color Box{0.16f, 0.18f, 0.26f, 1.0f};
    static constexpr engine::Color Gauge{0.25f, 0.8f, 1.0f, 1.0f};
    static constexpr engine::Color Health{0.9f, 0.2f, 0.25f, 1.0f};
    static constexpr engine::Color Gold{1.0f, 0.84f, 0.0f, 1.0f};

    // A packaged sprite by its resource path.
    static std::shared_ptr<engine::Sprite> Sprite(std::string_view path);
    // A bar: a dark rectangle and, filling it, an image filled from the left (or from the bottom).
    // Returns the fill.
    static engine::Image* Bar(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                              engine::Vector2 size, engine::Color fill,
                              engine::FillMethod method = engine::FillMethod::Horizontal,
                              engine::Vector2 anchor = {0.5f, 0.5f});
    // A text in a rectangle of its own.
    static engine::Text* Text(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                              engine::Vector2 size, std::string text, int fontSize,
                              engine::Vector2 anchor = {0.5f, 0.5f},
                              engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // Re-anchors a control's rectangle (and its pivot) at `anchor` of its parent, at `position`.
    static void Place(engine::Component& control, engine::Vector2 anchor, engine::Vector2 position);
    // A screen's record of a text that its code writes.
    static SimpleUI::TextBoxes Record(engine::Text* text);
    // An animator controller of plain states, the first the default.
    static std::shared_ptr<engine::AnimatorController>
    Controller(const std::string& name, std::initializer_list<const char*> states, float length = 1.0f);
};
