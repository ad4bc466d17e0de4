/*
 * Builds by code the object tree that the review popup needs, for tests that have no scene file.
 * BuildReviewPopup puts the popup component on a full-screen root, hangs a panel with the two
 * mascots, the message and two buttons below it, and stores the parts the popup uses in its
 * fields. It does not call Setup or Open; the caller does that.
 */
#include "ReviewPopupScene.h"

#include "Runtime/Developer/DeveloperController.h"
#include "Runtime/Developer/MabbetController.h"
#include "Runtime/Developer/TavikController.h"
#include "Runtime/ReviewPopup/ReviewPopupBase.h"
#include "Runtime/UIFlow/TestCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using KesUtil::UI::ReviewPopupBase;
using test_canvas::Label;
using test_canvas::Rect;

namespace {

// The sprite is looked up by name below Sprites/Framework, so "Mabbet_Body" loads
// Sprites/Framework/Mabbet_Body.
engine::Image* Picture(const std::string& name, engine::Transform* parent, Vector2 centre, Vector2 size,
                       const std::string& sprite) {
    auto* image = Rect(name, parent, centre, size)->AddComponent<engine::Image>();
    image->sprite = engine::Resources::Load<engine::Sprite>("Sprites/Framework/" + sprite);
    return image;
}

// A mascot: a body with a head above it and a hand either side.
template <class Figure> Figure* Mascot(const std::string& name, engine::Transform* parent, Vector2 centre) {
    GameObject* object = Rect(name, parent, centre, {260, 320});
    // Kept inactive until body, head and hands are set, so nothing that runs on activation meets a
    // half-built figure.
    object->SetActive(false);
    auto* figure = object->AddComponent<Figure>();
    figure->body = Picture("Body", object->transform(), {0, -40}, {160, 180}, name + "_Body");
    figure->head.emplace_back(Picture("Head", object->transform(), {0, 100}, {130, 130}, name + "_Head"));
    // Both hands load the same sprite and sit 110 units to either side of the centre.
    figure->leftHand = Picture("LeftHand", object->transform(), {-110, -10}, {64, 64}, name + "_Hand");
    figure->rightHand = Picture("RightHand", object->transform(), {110, -10}, {64, 64}, name + "_Hand");
    object->SetActive(true);
    return figure;
}

// Takes the click as a member function pointer, so both buttons share this code. It returns the
// caption, which the popup rewrites when its mode changes.
engine::Text* PromptButton(const std::string& name, engine::Transform* parent, Vector2 centre, Color color,
                           ReviewPopupBase* popup, void (ReviewPopupBase::*click)()) {
    GameObject* object = Rect(name + "Button", parent, centre, {380, 130});
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    auto* button = object->AddComponent<engine::Button>();
    button->targetGraphic = image;
    // The listener holds a reference it can test instead of a bare pointer, so a click after the
    // popup is gone does nothing.
    const engine::Ref<ReviewPopupBase> target(popup);
    button->onClick.AddListener([target, click] {
        if (ReviewPopupBase* shown = target.get()) (shown->*click)();
    });
    return Label(name + "Text", object->transform(), {0, 0}, {360, 110}, 48);
}

} // namespace

ReviewPopupBase* BuildReviewPopup(engine::Transform* canvas) {
    GameObject* root = test_canvas::FullScreen("ReviewPopup", canvas);
    // The component sits on the root, so hiding the popup's own object hides the panel and
    // everything on it.
    auto* popup = root->AddComponent<ReviewPopupBase>();
    // A black layer at 65 percent opacity that dims what lies behind the panel.
    root->AddComponent<engine::Image>()->color = {0, 0, 0, 0.65f};
    engine::Transform* panel = Rect("Panel", root->transform(), {0, 0}, {940, 1100})->transform();
    panel->gameObject()->AddComponent<engine::Image>()->color = {0.17f, 0.2f, 0.3f, 1};

    GameObject* dancers = Rect("Developer", panel, {0, 250}, {900, 400});
    auto* developer = dancers->AddComponent<Kestor::Developer::DeveloperController>();
    // The mascots stand 200 units left and right of the centre of their 900 wide area.
    developer->mabbet = Mascot<Kestor::Developer::MabbetController>("Mabbet", dancers->transform(), {-200, 0});
    developer->tavik = Mascot<Kestor::Developer::TavikController>("Tavik", dancers->transform(), {200, 0});
    popup->developer = developer;

    // The message and both captions get their wording from the popup, not from here.
    popup->messageText = Label("Message", panel, {0, -130}, {880, 300}, 50);
    popup->leftButtonText = PromptButton("Left", panel, {-220, -400}, {0.45f, 0.47f, 0.55f, 1}, popup,
                                         &ReviewPopupBase::OnClickedLeftButton);
    popup->rightButtonText = PromptButton("Right", panel, {220, -400}, {0.3f, 0.72f, 0.38f, 1}, popup,
                                          &ReviewPopupBase::OnclickedRightButton);
    return popup;
}
