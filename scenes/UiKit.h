#pragma once

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/Toggle.h"

#include <string>
#include <string_view>

// The building blocks the scene and template builders lay their screens out with, on a canvas of
// the 1080 x 1920 portrait reference. Positions are canvas units from the parent's centre unless a
// helper says otherwise.
class UiKit {
public:
    UiKit() = delete;

    static constexpr engine::Vector2 Reference{1080.0f, 1920.0f};
    static constexpr engine::Vector2 Centre{0.5f, 0.5f};
    static constexpr engine::Vector2 TopLeft{0.0f, 1.0f};
    static constexpr engine::Vector2 Top{0.5f, 1.0f};
    static constexpr engine::Vector2 TopRight{1.0f, 1.0f};
    static constexpr engine::Vector2 Left{0.0f, 0.5f};
    static constexpr engine::Vector2 Right{1.0f, 0.5f};
    static constexpr engine::Vector2 BottomLeft{0.0f, 0.0f};
    static constexpr engine::Vector2 Bottom{0.5f, 0.0f};
    static constexpr engine::Vector2 BottomRight{1.0f, 0.0f};

    // An overlay canvas scaled from the reference resolution; higher orders draw above.
    static engine::GameObject* Canvas(const std::string& name, int sortingOrder, engine::Transform* parent = nullptr);
    // A rectangle of `size` at `position`, anchored (and pivoted) at `anchor` of its parent.
    static engine::GameObject* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                    engine::Vector2 size, engine::Vector2 anchor = Centre);
    // A rectangle that fills its parent.
    static engine::GameObject* Fill(const std::string& name, engine::Transform* parent);
    // A plain coloured image (with a sprite when one is named by its resource path).
    static engine::Image* Image(engine::GameObject* object, engine::Color color, std::string_view sprite = {});
    // A text filling its object's rectangle.
    static engine::Text* Label(engine::GameObject* object, std::string text, int fontSize,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                               engine::Color color = engine::Color::white);
    // A button with a background image and a centred label child named "Text".
    static engine::Button* Button(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                  engine::Vector2 size, std::string label, int fontSize = 44);
    // A toggle with the children the popup base expects: "Background/Checkmark/checkpic".
    static engine::Toggle* Toggle(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                  engine::Vector2 size);
    // A scroll view "<name>" > "Viewport" > "Content" as the scroll lists expect it: the viewport
    // fills the view with its pivot at the top left, the content is anchored at the viewport's top
    // left with its pivot there, so the origin is the list's start.
    struct ScrollView {
        engine::ScrollRect* view;
        engine::RectTransform* content;
    };
    static ScrollView Scroll(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                             engine::Vector2 size);
};
