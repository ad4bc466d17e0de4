#include "scenes/EventScene.h"

#include "scenes/DialoguePanel.h"
#include "scenes/UiKit.h"
#include "tutorial/EventManager.h"

namespace {

using engine::GameObject;

// Seconds a fully shown line waits before the next one follows by itself.
constexpr float NextLineSeconds = 3.0f;

// Anchors (and pivots) the object at that point of its parent, keeping its offset and size.
void Pin(engine::Component* part, engine::Vector2 anchor) {
    engine::RectTransform* rect = part->gameObject()->rectTransform();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
}

SimpleUI::TextBoxes Box(engine::Text* text) {
    SimpleUI::TextBoxes box;
    box.textBoxes = text;
    return box;
}

} // namespace

void BuildEventScene(engine::Scene&) {
    GameObject* canvas = UiKit::Canvas("EventCanvas", 0);
    GameObject* screen = UiKit::Fill("EventManager", canvas->transform());
    auto* manager = screen->AddComponent<EventManager>();
    manager->gameEvent.nextTime = NextLineSeconds;
    BuildDialoguePanel(screen->transform(), manager->gameEvent, true);

    // A tap anywhere that is no other control moves the dialogue on.
    engine::Button* next = UiKit::Button(EventManager::NextButton, screen->transform(), {}, UiKit::Reference, "");
    next->targetGraphic->color = engine::Color::clear;

    engine::Button* skip =
        UiKit::Button(EventManager::SkipButton, screen->transform(), {-40.0f, -60.0f}, {280.0f, 110.0f}, "", 44);
    Pin(skip, {1.0f, 1.0f});
    engine::Text* skipLabel = skip->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();

    GameObject* speed =
        UiKit::Rect("SpeedPanel", screen->transform(), {40.0f, -60.0f}, {380.0f, 110.0f}, UiKit::TopLeft);
    UiKit::Image(speed, {0.0f, 0.0f, 0.0f, 0.45f});
    engine::Toggle* speedToggle =
        UiKit::Toggle(EventManager::SpeedToggle, speed->transform(), {15.0f, -15.0f}, {80.0f, 80.0f});
    Pin(speedToggle, UiKit::TopLeft);
    speedToggle->SetIsOnWithoutNotify(false);
    engine::Text* speedLabel =
        UiKit::Label(UiKit::Rect("SpeedText", speed->transform(), {-20.0f, 0.0f}, {250.0f, 100.0f}, {1.0f, 0.5f}), "",
                     44, engine::TextAnchor::MiddleLeft);

    manager->btns = {next, skip};
    manager->toggles = {speedToggle};
    manager->textBoxes = {Box(skipLabel), Box(speedLabel)};
}
