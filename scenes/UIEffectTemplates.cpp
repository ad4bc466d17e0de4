/*
 * Hands the effect manager functions that build a floating text or an icon under a given parent,
 * instead of finished objects.
 */
#include "scenes/UIEffectTemplates.h"

#include "scenes/UiKit.h"
#include "ui/HideText.h"
#include "ui/UIEffectManager.h"

#include <array>
#include <string>

namespace {

// The icon picture of each kind, in the manager's kind order.
constexpr std::array<const char*, UIEffectManager::GoodsKindCount> IconSprites{
    "Sprites/Money/Money_Gold", "Sprites/Money/Money_Gem", "Sprites/Money/Money_Energy", "Sprites/UI/UI_Exp"};

constexpr engine::Vector2 IconSize{80.0f, 80.0f};

} // namespace

engine::GameObject* BuildFloatingText(engine::Transform* parent) {
    engine::GameObject* object = UiKit::Rect("FloatingText", parent, {0.0f, 0.0f}, {320.0f, 70.0f});
    auto* floating = object->AddComponent<HideText>();
    floating->text = UiKit::Label(object, "", 44, engine::TextAnchor::MiddleCenter, {1.0f, 0.9f, 0.3f, 1.0f});
    floating->delayTime = 1.0f;
    return object;
}

void WireUIEffects(UIEffectManager& manager) {
    manager.textBoxText = BuildFloatingText;
    // Clearing first keeps a second call from doubling the list. An icon's position in it is its
    // kind, so the order of IconSprites must hold.
    manager.goodsObjects.clear();
    for (const char* sprite : IconSprites) {
        // Capturing the bare pointer is enough: it points to a string literal, which lives as long
        // as the program.
        manager.goodsObjects.emplace_back([sprite](engine::Transform* parent) {
            engine::GameObject* icon = UiKit::Rect("GoodsIcon", parent, {0.0f, 0.0f}, IconSize);
            UiKit::Image(icon, engine::Color::white, sprite)->raycastTarget = false;
            return icon;
        });
    }
}
