/*
 * Makes the lobby's shared pieces by taking plain UiKit elements and setting their colour, picture
 * and starting state. Dialogs and badges are returned inactive, and whoever shows them must
 * activate them. Child names tie the functions together: Dialog creates "Box" and BoxOf looks it
 * up.
 */
#include "scenes/MainScene/MainSceneKit.h"

#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"

const engine::Color MainSceneKit::Bar{0.07f, 0.08f, 0.12f, 0.92f};
const engine::Color MainSceneKit::Capsule{0.1f, 0.12f, 0.18f, 1.0f};
const engine::Color MainSceneKit::Highlight{0.26f, 0.5f, 0.9f, 1.0f};

std::string MainSceneKit::Picture(std::string_view name) {
    return "Sprites/UI/" + std::string(name);
}

engine::Button* MainSceneKit::IconButton(SimpleUI* screen, int index, const std::string& name,
                                         engine::Transform* parent, engine::Vector2 position, engine::Vector2 size,
                                         std::string_view picture) {
    engine::Button* button = UiKit::Button(name, parent, position, size, "");
    if (auto* face = button->GetComponent<engine::Image>()) {
        // An image's colour multiplies its sprite, so white shows the picture in its own colours.
        face->color = engine::Color::white;
        face->sprite = engine::Resources::Load<engine::Sprite>(Picture(picture));
    }
    // Both conditions must hold; a null screen or a negative index still yields a working button,
    // left for the caller to wire.
    if (screen && index >= 0) StageKit::Put(screen->btns, index, engine::Ref<engine::Button>(button));
    return button;
}

engine::GameObject* MainSceneKit::Dialog(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
    engine::GameObject* backdrop = UiKit::Fill(name, parent);
    UiKit::Image(backdrop, StageKit::Dim);
    UiKit::Image(UiKit::Rect("Box", backdrop->transform(), {0.0f, 0.0f}, size), StageKit::Box);
    backdrop->SetActive(false);
    return backdrop;
}

engine::Transform* MainSceneKit::BoxOf(engine::GameObject* dialog) {
    // The search goes through transforms, so it works while the dialog is hidden.
    return dialog->transform()->Find("Box");
}

engine::GameObject* MainSceneKit::Badge(const std::string& name, engine::Transform* parent) {
    // Anchored to the parent's top right corner and shifted 6 units inwards on both axes.
    engine::GameObject* badge = UiKit::Rect(name, parent, {-6.0f, -6.0f}, {34.0f, 34.0f}, {1.0f, 1.0f});
    UiKit::Image(badge, {0.92f, 0.2f, 0.22f, 1.0f})->raycastTarget = false;
    badge->SetActive(false);
    return badge;
}

engine::Toggle* MainSceneKit::Switch(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                     engine::Vector2 size, bool on) {
    engine::Toggle* toggle = UiKit::Toggle(name, parent, position, size);
    if (auto* mark = toggle->graphic.get()) mark->color = Highlight;
    if (engine::Transform* tick = toggle->transform()->Find("Background/Checkmark/checkpic")) {
        tick->gameObject()->GetComponent<engine::Image>()->color = {1.0f, 1.0f, 1.0f, 0.12f};
        tick->gameObject()->SetActive(on);
    }
    // Set without notifying, so that a listener does not take the starting value for a change by
    // the player.
    toggle->SetIsOnWithoutNotify(on);
    return toggle;
}
