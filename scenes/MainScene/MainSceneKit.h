#pragma once

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "ui/SimpleUI.h"

#include <string>
#include <string_view>

// The pieces the lobby's builders share, on top of UiKit and StageKit.
class MainSceneKit {
public:
    MainSceneKit() = delete;

    static const engine::Color Bar;
    static const engine::Color Capsule;
    static const engine::Color Highlight;

    // The placeholder picture "Sprites/UI/<name>".
    static std::string Picture(std::string_view name);
    // A button showing a picture instead of a label, wired at btns[index] (-1: not wired).
    static engine::Button* IconButton(SimpleUI* screen, int index, const std::string& name, engine::Transform* parent,
                                      engine::Vector2 position, engine::Vector2 size, std::string_view picture);
    // A hidden dialog: a dim backdrop over the whole screen (it blocks what lies under it) holding a
    // centred box of `size`; returns the backdrop, the box is its child "Box".
    static engine::GameObject* Dialog(const std::string& name, engine::Transform* parent, engine::Vector2 size);
    static engine::Transform* BoxOf(engine::GameObject* dialog);
    // A red badge at the top right corner of `parent`, hidden.
    static engine::GameObject* Badge(const std::string& name, engine::Transform* parent);
    // A toggle whose tick picture ("Background/Checkmark/checkpic") follows its starting value, as
    // the popup base keeps it afterwards.
    static engine::Toggle* Switch(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                  engine::Vector2 size, bool on);
};
