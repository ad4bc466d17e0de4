/*
 * Builds the UI objects of a control drill and stores most of them in the drill's fields, so that
 * the drill can show, move and animate them later. The panels, bands, drag areas and hints start
 * inactive and appear only once something activates them. The loop index that names a band, area
 * or hint is also its slot in the drill's arrays, so order carries meaning. Listeners keep an
 * engine::Ref to the drill and test it before calling back; the hold timer and the choice texts
 * are returned for the caller to store.
 */
#include "scenes/TutorialDrillKit.h"

#include "battle/effect/ObjActiveOff.h"
#include "common/TouchType.h"
#include "engine/render/Animation.h"
#include "engine/ui/EventTrigger.h"
#include "scenes/InGame/InGameKit.h"
#include "scenes/TutorialHand.h"
#include "scenes/UiKit.h"
#include "tutorial/CountDownText.h"

#include <string>

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

constexpr engine::Color Highlight{1.0f, 0.95f, 0.55f, 0.18f};
// Zero alpha: a drag area needs an image to catch the pointer, but must not be seen.
constexpr engine::Color Clear{1.0f, 1.0f, 1.0f, 0.0f};
constexpr float BannerTime = 1.5f;
constexpr float ClipLength = 0.25f;

// Relies on the child name "Text" that UiKit::Button gives its label; the name must match in both
// places.
engine::Text* ButtonText(engine::Button* button) {
    return button->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
}

} // namespace

engine::Text* TutorialDrillKit::Text(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                                     int fontSize) {
    return InGameKit::Text(name, parent, position, size, "", fontSize);
}

CountDownText* TutorialDrillKit::HoldTimer(Transform* canvas) {
    GameObject* hold = UiKit::Rect("CountDown", canvas, {0.0f, 360.0f}, {140.0f, 140.0f});
    UiKit::Image(hold, InGameKit::Gauge, "Sprites/Tutorial/Tutorial_Hold")->raycastTarget = false;
    auto* timer = hold->AddComponent<CountDownText>();
    hold->SetActive(false);
    return timer;
}

// The anchor is also the pivot, so the panel's top edge lies 330 units below the canvas top and
// its bottom edge at 330 + 170 = 500.
void TutorialDrillKit::InstructionPanel(TutorialDrill& drill, Transform* canvas) {
    GameObject* popup = UiKit::Rect("TutorialPopup", canvas, {0.0f, -330.0f}, {900.0f, 170.0f}, {0.5f, 1.0f});
    UiKit::Image(popup, InGameKit::Panel)->raycastTarget = false;
    auto* clips = popup->AddComponent<engine::Animation>();
    clips->clips = {{"OpenPopup", ClipLength, false}, {"ClosePopup", ClipLength, false}};
    // Showing the panel must not start a clip by itself.
    clips->playAutomatically = false;
    drill.tutorialPopup = popup;
    drill.tutorialPopupText = Text("TutorialPopupText", popup->transform(), {}, {860.0f, 150.0f}, 40);
    popup->SetActive(false);
}

// Creation order is drawing order: bands lowest, then drag areas, then hints. Bands and hints
// ignore raycasts, so a drag that starts on a hint still reaches the area beneath it.
void TutorialDrillKit::DrillLayer(TutorialDrill& drill, Transform* layer) {
    for (int band = 0; band < 3; ++band) {
        GameObject* highlight = UiKit::Rect("Highlight" + std::to_string(band), layer, {}, {1080.0f, 960.0f});
        UiKit::Image(highlight, Highlight)->raycastTarget = false;
        drill.popupObjects[static_cast<std::size_t>(band)] = highlight->rectTransform();
        highlight->SetActive(false);
    }
    for (int area = 0; area < 2; ++area) {
        GameObject* drag = UiKit::Rect("DragArea" + std::to_string(area), layer, {}, {1080.0f, 960.0f});
        UiKit::Image(drag, Clear);
        auto* trigger = drag->AddComponent<engine::EventTrigger>();
        // Both listeners copy this handle and test it at each event, so a drag that arrives after
        // the drill is gone is dropped.
        const engine::Ref<TutorialDrill> owner(&drill);
        trigger->On(engine::EventTriggerType::Drag).AddListener([owner](engine::PointerEventData& data) {
            if (owner) owner->OnDrag(data);
        });
        trigger->On(engine::EventTriggerType::EndDrag).AddListener([owner](engine::PointerEventData& data) {
            if (owner) owner->EndDrag(data);
        });
        drill.triggerObjects[static_cast<std::size_t>(area)] = drag->rectTransform();
        drag->SetActive(false);
    }
    // The names are listed by hand from 0 to 10, so a further name becomes a state only if it is
    // added here too. One controller serves all three hints.
    const auto& states = TutorialDrill::tutorialAniNames;
    const auto controller = InGameKit::Controller(
        "TutorialHint", {states[0], states[1], states[2], states[3], states[4], states[5], states[6], states[7],
                         states[8], states[9], states[10]});
    // Indexed by hint: 0 the hand, 1 the area, 2 the dash button. The pivot test in the loop
    // depends on the hand being first.
    constexpr const char* Pictures[] = {"Sprites/Tutorial/Tutorial_Hand", "Sprites/Tutorial/Tutorial_Area",
                                        "Sprites/Tutorial/Tutorial_DashBtn"};
    for (int hint = 0; hint < 3; ++hint) {
        GameObject* object = UiKit::Rect("Hint" + std::to_string(hint), layer, {}, {220.0f, 220.0f});
        // On a 220-unit square this pivot lies 0.22 * 220 = 48.4 units from the left and 0.06 *
        // 220 = 13.2 from the bottom. The other hints keep the centre pivot from Rect.
        if (hint == 0) object->rectTransform()->SetPivot(TutorialHand::Fingertip); // the hand, by its fingertip
        UiKit::Image(object, engine::Color::white, Pictures[hint])->raycastTarget = false;
        auto* animator = object->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        drill.tutorialGuideObjects[static_cast<std::size_t>(hint)] = animator;
        object->SetActive(false);
    }
}

// Slots 0 and 1 take the two headings; the left card fills 2, 4 and 6, the right card 3, 5 and 7.
// Callers copy the result by index, so these places must follow the order of the words.
TutorialDrillKit::ChoiceTexts TutorialDrillKit::ControllerChoice(TutorialDrill& drill, Transform* canvas) {
    ChoiceTexts texts{};
    GameObject* choice = UiKit::Rect("ControllerChoice", canvas, {0.0f, -60.0f}, {960.0f, 720.0f});
    UiKit::Image(choice, InGameKit::Box);
    drill.tutorialControllerChoiceObject = choice;
    Transform* inside = choice->transform();
    texts[0] = Text("SelectInput", inside, {0.0f, 300.0f}, {900.0f, 70.0f}, 44);
    texts[1] = Text("ChangeInput", inside, {0.0f, 225.0f}, {900.0f, 60.0f}, 28);
    // The two schemes side by side; the numbers are their texts' places in ChoiceWords.
    constexpr struct {
        float x;
        TouchType scheme;
        std::size_t name, text, label;
    } Schemes[]{{-230.0f, TouchType::DirectTwo, 2, 4, 6}, {230.0f, TouchType::DirectOne, 3, 5, 7}};
    // Cards 420 wide at x -230 and 230 span -440 to -20 and 20 to 440, which leaves a gap of 40
    // and fits the box's -480 to 480.
    for (const auto& scheme : Schemes) {
        // The tutorial scene finds a card by this name, "Scheme" plus the scheme's integer value,
        // to put a caption under it.
        GameObject* card = UiKit::Rect("Scheme" + std::to_string(static_cast<int>(scheme.scheme)), inside,
                                       {scheme.x, -40.0f}, {420.0f, 420.0f});
        UiKit::Image(card, InGameKit::Panel);
        texts[scheme.name] = Text("Name", card->transform(), {0.0f, 160.0f}, {400.0f, 60.0f}, 36);
        texts[scheme.text] = Text("Text", card->transform(), {0.0f, 30.0f}, {400.0f, 160.0f}, 30);
        engine::Button* pick = UiKit::Button("ChoiceBtn", card->transform(), {0.0f, -150.0f}, {300.0f, 84.0f}, "", 36);
        texts[scheme.label] = ButtonText(pick);
        const engine::Ref<TutorialDrill> owner(&drill);
        // Copied by value because the listener outlives the local Schemes array.
        const int value = static_cast<int>(scheme.scheme);
        pick->onClick.AddListener([owner, value] {
            if (owner) owner->ChangeTouchType(value);
        });
    }
    choice->SetActive(false);
    return texts;
}

void TutorialDrillKit::Banner(TutorialDrill& drill, Transform* canvas) {
    GameObject* banner = UiKit::Rect("Complete", canvas, {0.0f, 200.0f}, {700.0f, 150.0f});
    UiKit::Image(banner, engine::Color::white, "Sprites/Tutorial/Tutorial_Complete")->raycastTarget = false;
    banner->AddComponent<ObjActiveOff>()->offTime = BannerTime;
    drill.complete = banner;
    banner->SetActive(false);
}
