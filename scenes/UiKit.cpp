/*
 * Creates UI objects in code, each helper adding one piece that the larger ones combine: Button,
 * Toggle and Scroll start from Rect for their own place, add Fill children that follow its size,
 * and colour them with Image. The helpers return the component or object, so callers can adjust it
 * further, for instance to turn off raycasts. Child names are part of the contract, since other
 * code finds these children by path.
 */
#include "scenes/UiKit.h"

#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

using engine::GameObject;
using engine::Vector2;

GameObject* UiKit::Canvas(const std::string& name, int sortingOrder, engine::Transform* parent) {
    GameObject* object = GameObject::CreateRect(name, parent);
    object->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    object->AddComponent<engine::CanvasScaler>()->referenceResolution = Reference;
    return object;
}

// With both anchors at one point, the size delta is the real size. As the pivot is that same
// point, the position is the offset between matching points: at TopRight, {-20, -20} keeps a
// margin of 20 from both edges whatever the size.
GameObject* UiKit::Rect(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size,
                        Vector2 anchor) {
    GameObject* object = GameObject::CreateRect(name, parent);
    engine::RectTransform* rect = object->rectTransform();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object;
}

// With the anchors at opposite corners, the size delta is the difference from the parent's size,
// so zero matches the parent even after it is resized.
GameObject* UiKit::Fill(const std::string& name, engine::Transform* parent) {
    GameObject* object = GameObject::CreateRect(name, parent);
    engine::RectTransform* rect = object->rectTransform();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return object;
}

engine::Image* UiKit::Image(GameObject* object, engine::Color color, std::string_view sprite) {
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    // Without a path the image stays a flat rectangle of its colour.
    if (!sprite.empty()) image->sprite = engine::Resources::Load<engine::Sprite>(sprite);
    return image;
}

engine::Text* UiKit::Label(GameObject* object, std::string text, int fontSize, engine::TextAnchor alignment,
                           engine::Color color) {
    auto* label = object->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    // A label must not take the press meant for the button behind it.
    label->raycastTarget = false;
    return label;
}

engine::Button* UiKit::Button(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size,
                              std::string label, int fontSize) {
    GameObject* object = Rect(name, parent, position, size);
    auto* button = object->AddComponent<engine::Button>();
    button->targetGraphic = Image(object, {0.22f, 0.45f, 0.85f, 1.0f});
    Label(Fill("Text", object->transform()), std::move(label), fontSize);
    return button;
}

// The target graphic shows the pressed or disabled tint, the other graphic the on state.
engine::Toggle* UiKit::Toggle(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size) {
    GameObject* object = Rect(name, parent, position, size);
    auto* toggle = object->AddComponent<engine::Toggle>();
    GameObject* background = Fill("Background", object->transform());
    toggle->targetGraphic = Image(background, {0.3f, 0.3f, 0.35f, 1.0f});
    GameObject* checkmark = Fill("Checkmark", background->transform());
    toggle->graphic = Image(checkmark, {0.95f, 0.8f, 0.2f, 1.0f});
    Image(Fill("checkpic", checkmark->transform()), {1.0f, 1.0f, 1.0f, 0.6f});
    return toggle;
}

UiKit::ScrollView UiKit::Scroll(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size) {
    GameObject* object = Rect(name, parent, position, size);
    Image(object, {0.1f, 0.1f, 0.14f, 1.0f});
    auto* view = object->AddComponent<engine::ScrollRect>();
    GameObject* viewport = Fill("Viewport", object->transform());
    // The viewport still fills the view after this, as its size delta is zero; only its local
    // origin moves to the top left.
    viewport->rectTransform()->SetPivot(TopLeft);
    GameObject* content = GameObject::CreateRect("Content", viewport->transform());
    engine::RectTransform* rect = content->rectTransform();
    rect->SetAnchorMin(TopLeft);
    rect->SetAnchorMax(TopLeft);
    rect->SetPivot(TopLeft);
    // The content starts exactly as large as the view, so there is nothing to scroll until it is
    // made larger.
    rect->SetSizeDelta(size);
    view->viewport = viewport->rectTransform();
    view->content = rect;
    return {view, rect};
}
