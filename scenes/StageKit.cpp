/*
 * Builds single interface elements for the stage screens and registers them with their screen.
 * UiKit makes the object and its component, then Put stores a reference in the matching array of
 * the SimpleUI, so screen code reaches the element by number. Put grows the array when needed, so
 * indices may be filled in any order. A second element at a used index takes over the entry, while
 * the first object stays in the hierarchy.
 */
#include "scenes/StageKit.h"

#include "engine/ui/RectMask2D.h"
#include "scenes/UiKit.h"

#include <array>

using engine::GameObject;
using engine::Vector2;

const engine::Color StageKit::Backdrop{0.09f, 0.1f, 0.15f, 1.0f};
const engine::Color StageKit::Box{0.16f, 0.18f, 0.26f, 1.0f};
const engine::Color StageKit::Row{0.2f, 0.23f, 0.32f, 1.0f};
const engine::Color StageKit::Dim{0.0f, 0.0f, 0.0f, 0.65f};

// The static local creates the material on the first call and returns the same one afterwards, so
// changing it changes everything drawn with it.
std::shared_ptr<engine::Material> StageKit::Grayscale() {
    static const auto material = std::make_shared<engine::Material>("UI/Grayscale");
    return material;
}

GameObject* StageKit::UiFill(const std::string& name, engine::Transform* parent) {
    return UiKit::Fill(name, parent);
}

GameObject* StageKit::SlotRoot(const std::string& name, engine::Transform* parent, Vector2 size, engine::Color color) {
    GameObject* slot = UiKit::Rect(name, parent, {0.0f, 0.0f}, size, UiKit::TopLeft);
    slot->rectTransform()->SetPivot(UiKit::Centre);
    UiKit::Image(slot, color);
    return slot;
}

GameObject* StageKit::Panel(const std::string& name, engine::Transform* parent, engine::Color color) {
    GameObject* panel = UiKit::Fill(name, parent);
    UiKit::Image(panel, color);
    return panel;
}

engine::Text* StageKit::Text(SimpleUI& screen, int index, const std::string& name, engine::Transform* parent,
                             Vector2 position, Vector2 size, int fontSize, engine::TextAnchor alignment,
                             engine::Color color) {
    // The text starts empty; whoever owns the screen fills it later, through the array or the
    // returned pointer.
    engine::Text* text = UiKit::Label(UiKit::Rect(name, parent, position, size), "", fontSize, alignment, color);
    if (index >= 0) {
        SimpleUI::TextBoxes record;
        record.textBoxes = text;
        // Put replaces the whole record at this index, not just its text reference.
        Put(screen.textBoxes, index, std::move(record));
    }
    return text;
}

engine::Image* StageKit::Image(SimpleUI& screen, int index, const std::string& name, engine::Transform* parent,
                               Vector2 position, Vector2 size, engine::Color color, std::string_view sprite) {
    engine::Image* image = UiKit::Image(UiKit::Rect(name, parent, position, size), color, sprite);
    // Pictures ignore pointer rays, so one lying over a button lets the press through to that
    // button.
    image->raycastTarget = false;
    if (index >= 0) Put(screen.images, index, engine::Ref<engine::Image>(image));
    return image;
}

engine::Button* StageKit::Button(SimpleUI& screen, int index, const std::string& name, engine::Transform* parent,
                                 Vector2 position, Vector2 size, int labelIndex, int fontSize) {
    engine::Button* button = UiKit::Button(name, parent, position, size, "", fontSize);
    if (index >= 0) Put(screen.btns, index, engine::Ref<engine::Button>(button));
    if (labelIndex >= 0) {
        SimpleUI::TextBoxes record;
        // The label is looked up by name as the button's child "Text", so this must stay in step
        // with what UiKit::Button creates. With a negative labelIndex the label stays empty and
        // unwired.
        record.textBoxes = button->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
        Put(screen.textBoxes, labelIndex, std::move(record));
    }
    return button;
}

GameObject* StageKit::Object(SimpleUI& screen, int index, const std::string& name, engine::Transform* parent,
                             Vector2 position, Vector2 size) {
    GameObject* object = UiKit::Rect(name, parent, position, size);
    // There is no unwired case here: the index must be 0 or more, because Put turns it straight
    // into an array position.
    Put(screen.uiObjs, index, engine::Ref<engine::RectTransform>(object->rectTransform()));
    return object;
}

engine::RectTransform* StageKit::Scroll(SimpleUI& screen, const std::string& name, engine::Transform* parent,
                                        Vector2 position, Vector2 size) {
    UiKit::ScrollView view = UiKit::Scroll(name, parent, position, size);
    view.view->viewport->gameObject()->AddComponent<engine::RectMask2D>();
    // A screen has one scrollcontent, so a second scroll view on the same screen would take the
    // first one's place.
    screen.scrollcontent = view.content;
    return view.content;
}

engine::Image* StageKit::GoodsIcon(engine::Transform* parent, Vector2 position, float size, int kind) {
    // Indexed by kind: 0 is gold, 1 gem and 2 energy. The value is not checked, so callers must
    // stay within 0 to 2.
    static constexpr std::array<const char*, 3> Pictures{"Sprites/Money/Money_Gold", "Sprites/Money/Money_Gem",
                                                         "Sprites/Money/Money_Energy"};
    engine::Image* icon = UiKit::Image(UiKit::Rect("GoodsIcon", parent, position, {size, size}), engine::Color::white,
                                       Pictures[static_cast<std::size_t>(kind)]);
    icon->raycastTarget = false;
    return icon;
}
