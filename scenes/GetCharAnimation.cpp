/*
 * Builds a hidden overlay with a card of pictures and texts, an animated picture above it and a
 * close button. CardImage and CardText append to the component's lists, so the order of their
 * calls fixes the indices the component works with. Where the order of drawing must differ from
 * that, the siblings are moved afterwards and the lists stay as they are.
 */
#include "popups/hero/GetCharAnimation.h"

#include "engine/io/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "scenes/HeroScreens.h"
#include "scenes/MainScene/MainSceneKit.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"

#include <array>

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

// The new image's index is the number of images added before it, so a call inserted in between
// shifts all later ones. Hit testing is off, so the pictures do not catch taps.
engine::Image* CardImage(GetCharAnimation& card, const std::string& name, Transform* parent, Vector2 position,
                         Vector2 size, engine::Color color = engine::Color::white) {
    engine::Image* image = UiKit::Image(UiKit::Rect(name, parent, position, size), color);
    image->raycastTarget = false;
    card.images.emplace_back(image);
    return image;
}

// Texts are numbered by call order in the same way: the name becomes 0 and the count 1.
engine::Text* CardText(GetCharAnimation& card, const std::string& name, Transform* parent, Vector2 position,
                       Vector2 size, int fontSize, engine::Color color = engine::Color::white) {
    engine::Text* text =
        UiKit::Label(UiKit::Rect(name, parent, position, size), "", fontSize, engine::TextAnchor::MiddleCenter, color);
    card.textBoxes.emplace_back(text);
    return text;
}

} // namespace

GameObject* BuildGetCharAnimation(Transform* parent) {
    GameObject* root = UiKit::Fill("GetCharAnimation", parent);
    UiKit::Image(root, StageKit::Dim);
    auto* card = root->AddComponent<GetCharAnimation>();
    GameObject* box = UiKit::Rect("Card", root->transform(), {0.0f, 0.0f}, {880.0f, 1440.0f});
    UiKit::Image(box, StageKit::Box)->raycastTarget = false;
    Transform* at = box->transform();
    // Images 0 and 1: the illustration behind the card and on it; 4, 3 and 2: the icon's frame,
    // background and picture, each inside the one before (the placeholder pictures are opaque).
    CardImage(*card, "IllustBack", at, {0.0f, 230.0f}, {820.0f, 860.0f}, {1.0f, 1.0f, 1.0f, 0.3f});
    // The picture keeps its proportions inside the 560 by 760 area instead of being stretched to
    // it.
    CardImage(*card, "Illust", at, {0.0f, 230.0f}, {560.0f, 760.0f})->preserveAspect = true;
    CardImage(*card, "Icon", at, {0.0f, -330.0f}, {170.0f, 170.0f});
    CardImage(*card, "IconBg", at, {0.0f, -330.0f}, {210.0f, 210.0f});
    CardImage(*card, "IconFrame", at, {0.0f, -330.0f}, {250.0f, 250.0f});
    // Drawn in the order frame, background, icon.
    for (int image : {4, 3, 2})
        card->images[static_cast<std::size_t>(image)]->transform()->SetAsLastSibling();
    CardText(*card, "Name", at, {0.0f, -510.0f}, {800.0f, 90.0f}, 56);
    CardText(*card, "Count", at, {0.0f, -590.0f}, {600.0f, 64.0f}, 44, {1.0f, 0.85f, 0.4f, 1.0f});

    // The animated part over the card, with the reveal's controller.
    GameObject* burst = UiKit::Rect("GetCharObject", root->transform(), {0.0f, 230.0f}, {760.0f, 760.0f});
    // It has the same offset as the illustration but belongs to the root and comes after the card,
    // so it plays over it.
    UiKit::Image(burst, {1.0f, 1.0f, 1.0f, 0.85f}, "Sprites/Hero/GetCharBurst")->raycastTarget = false;
    auto* animator = burst->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(
        engine::Resources::Load<engine::AnimatorController>("Animations/GetCharAnimation"));
    card->getCharObject = burst;
    card->animator = animator;

    // No window and no index are passed, so the listener and the entry in btns are added by hand
    // below.
    engine::Button* close =
        MainSceneKit::IconButton(nullptr, -1, "GetCharCloseBtn", at, {0.0f, -668.0f}, {110.0f, 110.0f}, "UI_Close");
    // The Ref lets the listener notice when the card no longer exists; a press then does nothing.
    const engine::Ref<GetCharAnimation> owner(card);
    close->onClick.AddListener([owner] {
        if (owner) owner->Close();
    });
    card->btns.emplace_back(close->gameObject());
    // The button has to be switched on through btns before the card can be closed with it,
    // separately from showing the root.
    close->gameObject()->SetActive(false);
    root->SetActive(false);
    return root;
}
