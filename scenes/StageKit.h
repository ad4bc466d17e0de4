#pragma once

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/Toggle.h"
#include "ui/SimpleUI.h"

#include <string>
#include <string_view>
#include <vector>

// Builder helpers of the stage screens: each places an element with UiKit and wires it into the
// screen's array at the index the screen addresses.
class StageKit {
public:
    StageKit() = delete;

    static const engine::Color Backdrop;
    static const engine::Color Box;
    static const engine::Color Row;
    static const engine::Color Dim;

    // The grey look of what cannot be chosen (the renderer draws a "grayscale" material grey).
    static std::shared_ptr<engine::Material> Grayscale();

    // Puts `value` at `index`, growing the array with empty entries.
    template <class T> static void Put(std::vector<T>& elements, int index, T value) {
        if (static_cast<int>(elements.size()) <= index) elements.resize(static_cast<std::size_t>(index) + 1);
        elements[static_cast<std::size_t>(index)] = std::move(value);
    }

    // A screen root filling its parent, with the screen component, and its popup panel (hidden)
    // filling the root with an opaque backdrop.
    template <class Screen>
    static Screen* ScreenRoot(const std::string& name, engine::Transform* parent, engine::GameObject*& panel,
                              engine::Color backdrop = Backdrop) {
        engine::GameObject* root = UiFill(name, parent);
        auto* screen = root->AddComponent<Screen>();
        panel = Panel(name + "Panel", root->transform(), backdrop);
        screen->popuppanel = panel;
        panel->SetActive(false);
        return screen;
    }
    // A list slot: anchored at the content's top left with a centre pivot, as the lists lay it out.
    static engine::GameObject* SlotRoot(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                        engine::Color color = Row);

    // A rectangle filling its parent with a plain image.
    static engine::GameObject* Panel(const std::string& name, engine::Transform* parent, engine::Color color);
    // A text at `position` of `size`, wired at textBoxes[index] (-1: not wired).
    static engine::Text* Text(SimpleUI& screen, int index, const std::string& name, engine::Transform* parent,
                              engine::Vector2 position, engine::Vector2 size, int fontSize,
                              engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                              engine::Color color = engine::Color::white);
    // An image wired at images[index] (-1: not wired), with the sprite of a resource path when given.
    static engine::Image* Image(SimpleUI& screen, int index, const std::string& name, engine::Transform* parent,
                                engine::Vector2 position, engine::Vector2 size,
                                engine::Color color = engine::Color::white, std::string_view sprite = {});
    // A button wired at btns[index] (-1: not wired) whose label is wired at textBoxes[labelIndex]
    // (-1: no label).
    static engine::Button* Button(SimpleUI& screen, int index, const std::string& name, engine::Transform* parent,
                                  engine::Vector2 position, engine::Vector2 size, int labelIndex, int fontSize = 44);
    // A rectangle wired at uiObjs[index].
    static engine::GameObject* Object(SimpleUI& screen, int index, const std::string& name, engine::Transform* parent,
                                      engine::Vector2 position, engine::Vector2 size);
    // A scroll view of UiKit whose viewport clips the slots to it (drawing and pointer rays).
    static engine::RectTransform* Scroll(SimpleUI& screen, const std::string& name, engine::Transform* parent,
                                         engine::Vector2 position, engine::Vector2 size);
    // The energy or gem picture beside a cost.
    static engine::Image* GoodsIcon(engine::Transform* parent, engine::Vector2 position, float size, int kind);

private:
    static engine::GameObject* UiFill(const std::string& name, engine::Transform* parent);
};
