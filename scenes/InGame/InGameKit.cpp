/*
 * Builds the small UI and asset pieces that the battle scene's builders share, keeping no state
 * between calls. The UI functions let UiKit create the rectangle, image or label under the given
 * parent, then set what differs and hand back the component the caller goes on to wire. The others
 * load a sprite, wrap a text for a screen's list or assemble an animator controller.
 */
#include "scenes/InGame/InGameKit.h"

#include "engine/io/Resources.h"
#include "scenes/UiKit.h"

std::shared_ptr<engine::Sprite> InGameKit::Sprite(std::string_view path) {
    return engine::Resources::Load<engine::Sprite>(path);
}

engine::Image* InGameKit::Bar(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                              engine::Vector2 size, engine::Color fill, engine::FillMethod method,
                              engine::Vector2 anchor) {
    engine::GameObject* back = UiKit::Rect(name, parent, position, size, anchor);
    UiKit::Image(back, {0.05f, 0.05f, 0.08f, 0.9f});
    engine::Image* image = UiKit::Image(UiKit::Fill("Fill", back->transform()), fill);
    image->type = engine::ImageType::Filled;
    image->fillMethod = method;
    image->fillOrigin = 0;
    image->raycastTarget = false;
    return image;
}

engine::Text* InGameKit::Text(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                              engine::Vector2 size, std::string text, int fontSize, engine::Vector2 anchor,
                              engine::TextAnchor alignment) {
    return UiKit::Label(UiKit::Rect(name, parent, position, size, anchor), std::move(text), fontSize, alignment);
}

// With both anchors and the pivot on one point the control keeps its own size, and `position` is
// measured from that point of the parent to the same point of the control.
void InGameKit::Place(engine::Component& control, engine::Vector2 anchor, engine::Vector2 position) {
    engine::RectTransform* rect = control.gameObject()->rectTransform();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
}

SimpleUI::TextBoxes InGameKit::Record(engine::Text* text) {
    SimpleUI::TextBoxes record;
    record.textBoxes = text;
    return record;
}

std::shared_ptr<engine::AnimatorController>
InGameKit::Controller(const std::string& name, std::initializer_list<const char*> states, float length) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = name;
    // The states keep the order of the list and share one length; an empty list gives a controller
    // without states.
    for (const char* state : states) {
        engine::AnimatorStateData data;
        data.name = state;
        data.length = length;
        controller->states.push_back(std::move(data));
    }
    return controller;
}
