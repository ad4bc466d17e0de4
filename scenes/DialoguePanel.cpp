/*
 * Builds the dialogue panel from back to front and stores its parts in the given Event, which can
 * then change pictures and texts without searching the tree. The picture lists are loaded first,
 * because the background and the text box take their opening sprite from the front of a list.
 * Later siblings lie over earlier ones, so the order of creation is also the order of the layers.
 */
#include "scenes/DialoguePanel.h"

#include "engine/io/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "scenes/UiKit.h"
#include "tutorial/Event.h"

#include <string>

namespace {

using engine::GameObject;
using engine::Vector2;

// These counts must match the numbered pictures, which start at 0: six backgrounds are EventBg_0
// to EventBg_5.
constexpr int Backgrounds = 6;
constexpr int TextBoxes = 3;
constexpr int EtcArt = 1;
// The art stands on the text box's upper part; the emotion sits on its face.
constexpr float ArtFoot = 330.0f;
constexpr Vector2 EmotionSize{180.0f, 180.0f};
// Measured from the top edge of the art, so a negative value moves the emotion down.
constexpr float EmotionFromTop = -190.0f;
constexpr Vector2 BoxSize{1020.0f, 470.0f};
// Counted from its foot, the box covers 40 to 510. The art starts at 330, so its lowest 180 are
// hidden behind the box.
constexpr float BoxFoot = 40.0f;

// A picture's position in the result equals the number in its name. The count has to be at least 1
// for the lists whose front() is taken below.
Event::Sprites Pictures(const char* stem, int count) {
    Event::Sprites pictures;
    for (int i = 0; i < count; ++i)
        pictures.push_back(
            engine::Resources::Load<engine::Sprite>("Sprites/Event/" + std::string(stem) + std::to_string(i)));
    return pictures;
}

// One state per look, each a looping clip of its own.
std::shared_ptr<engine::AnimatorController> EmotionController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "EventEmotion";
    for (int look = 0; look < Event::Looks; ++look) {
        engine::AnimatorStateData state;
        state.name = "Emotion" + std::to_string(look);
        state.length = 1.0f;
        state.loop = true;
        controller->states.push_back(std::move(state));
    }
    return controller;
}

} // namespace

GameObject* BuildDialoguePanel(engine::Transform* parent, Event& event, bool withBackground) {
    // Without a background the list is emptied and eventBgImage is left as it was, so the event
    // must not use either in that case.
    event.bgs = withBackground ? Pictures("EventBg_", Backgrounds) : Event::Sprites{};
    event.textBgs = Pictures("EventTextBg_", TextBoxes);
    event.etcIllusts = Pictures("EventEtc_", EtcArt);

    GameObject* panel = UiKit::Fill("DialoguePanel", parent);
    if (withBackground) {
        engine::Image* background = UiKit::Image(UiKit::Fill("EventBg", panel->transform()), engine::Color::white);
        background->sprite = event.bgs.front();
        event.eventBgImage = background;
    }

    GameObject* art =
        UiKit::Rect("EventUnitImage", panel->transform(), {0.0f, ArtFoot}, {400.0f, 600.0f}, {0.5f, 0.0f});
    event.eventUnitImage = UiKit::Image(art, engine::Color::white);
    // As a child of the art, the emotion moves and disappears together with it.
    GameObject* emotion =
        UiKit::Rect("EventUnitEmotionImage", art->transform(), {0.0f, EmotionFromTop}, EmotionSize, {0.5f, 1.0f});
    event.eventUnitEmotionImage = UiKit::Image(emotion, engine::Color::white);
    auto* animator = emotion->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(EmotionController());
    event.ani = animator;

    // Made after the art and before the text box, so it darkens the speaker and the background but
    // leaves the text readable.
    GameObject* dim = UiKit::Fill("AlphaBlackImage", panel->transform());
    UiKit::Image(dim, {0.0f, 0.0f, 0.0f, 0.55f});
    dim->SetActive(false);
    event.alphaBlackImage = dim;

    GameObject* box = UiKit::Rect("EventTextBg", panel->transform(), {0.0f, BoxFoot}, BoxSize, {0.5f, 0.0f});
    engine::Image* boxImage = UiKit::Image(box, engine::Color::white);
    boxImage->sprite = event.textBgs.front();
    event.eventTextBgImage = boxImage;

    GameObject* plate = UiKit::Rect("NamePlate", box->transform(), {40.0f, -30.0f}, {460.0f, 96.0f}, UiKit::TopLeft);
    UiKit::Image(plate, {0.18f, 0.13f, 0.1f, 0.92f});
    event.nameText = UiKit::Label(UiKit::Fill("NameText", plate->transform()), "", 50);

    engine::Text* line =
        UiKit::Label(UiKit::Rect("InfoText", box->transform(), {50.0f, -150.0f}, {920.0f, 280.0f}, UiKit::TopLeft), "",
                     48, engine::TextAnchor::UpperLeft, engine::Color::black);
    // Lines carry the player's nickname, which is shown as written.
    line->richText = false;
    event.infoText = line;

    // Anchored to the lower right corner of the box, so the negative x and the positive y both
    // lead inwards.
    event.nextText =
        UiKit::Label(UiKit::Rect("NextText", box->transform(), {-40.0f, 24.0f}, {140.0f, 80.0f}, {1.0f, 0.0f}), "", 48,
                     engine::TextAnchor::MiddleRight, {0.5f, 0.5f, 0.56f, 1.0f});
    return panel;
}
