/*
 * Builds the lobby's dialogs into the dialog layer: the options, the level-up notice, the icon
 * tooltip, a black cover and the common UI. The three popups have a root that holds the component
 * and a separate panel that starts hidden. The indexes in the calls are the places where a
 * component finds its pieces, so they change together with the component. The main popup must
 * already exist, and so must the options entry button if it is to be wired.
 */
#include "engine/render/ParticleSystem.h"
#include "scenes/CommonUITemplate.h"
#include "scenes/MainScene/MainSceneKit.h"
#include "scenes/MainScene/MainSceneParts.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"
#include "ui/IconExplainPopup.h"
#include "ui/MainPopup.h"
#include "ui/OptionPopup.h"
#include "ui/UserLevelUpPopup.h"

#include <array>
#include <string>

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using Layer = MainSceneParts::Layer;
using Kit = MainSceneKit;

namespace {

// A popup's root with its component; its popup panel is a hidden dialog with a box of `size`.
template <class Screen> Screen* DialogScreen(const std::string& name, engine::Transform* layer, Vector2 size) {
    // The panel's name is derived from the root's: "OptionPopup" gets "OptionPopupPanel". The
    // component must have a popuppanel member, which BoxOf reads afterwards.
    GameObject* root = UiKit::Fill(name, layer);
    auto* screen = root->AddComponent<Screen>();
    screen->popuppanel = Kit::Dialog(name + "Panel", root->transform(), size);
    return screen;
}

// Needs popuppanel to be set already and to hold a child "Box"; DialogScreen provides both.
engine::Transform* BoxOf(const SimpleUI& screen) {
    return Kit::BoxOf(screen.popuppanel.get());
}

void BuildOptionPopup(MainSceneParts& parts) {
    auto* screen = DialogScreen<OptionPopup>("OptionPopup", parts.At(Layer::Dialogs), {920.0f, 1300.0f});
    parts.optionPopup = screen;
    engine::Transform* box = BoxOf(*screen);
    StageKit::Text(*screen, 3, "Title", box, {0.0f, 560.0f}, {800.0f, 100.0f}, 60);
    // The four switches, each with its picture.
    struct Switch {
        const char* toggle;
        const char* picture;
    };
    constexpr std::array<Switch, 4> switches{{{"SoundBGMToggle", "UI_Music"},
                                              {"SoundEffetToggle", "UI_Effect"},
                                              {"SoundVoiceToggle", "UI_Voice"},
                                              {"QualityToggle", "UI_Quality"}}};
    for (std::size_t i = 0; i < switches.size(); ++i) {
        // Two columns and two rows: the remainder picks the column, the whole-number division the
        // row. For i = 3, x is 210 and y is 370 - 250 = 120, which puts the picture at x = 110 and
        // the switch at x = 290.
        const float x = i % 2 == 0 ? -210.0f : 210.0f;
        const float y = 370.0f - 250.0f * static_cast<float>(i / 2);
        StageKit::Image(*screen, -1, "Picture", box, {x - 100.0f, y}, {130.0f, 130.0f}, engine::Color::white,
                        Kit::Picture(switches[i].picture));
        // Appended in table order, so the order of the table decides the index of a toggle. Moving
        // a row changes which setting the screen finds there.
        screen->toggles.emplace_back(Kit::Switch(switches[i].toggle, box, {x + 80.0f, y}, {150.0f, 110.0f}, true));
    }
    Kit::IconButton(screen, 0, "LanguageLeftBtn", box, {-340.0f, -80.0f}, {110.0f, 110.0f}, "UI_ArrowLeft");
    StageKit::Text(*screen, 5, "LanguageText", box, {0.0f, -80.0f}, {520.0f, 100.0f}, 48);
    Kit::IconButton(screen, 1, "LanguageRightBtn", box, {340.0f, -80.0f}, {110.0f, 110.0f}, "UI_ArrowRight");
    StageKit::Button(*screen, 2, "GotoLoginBtn", box, {0.0f, -250.0f}, {640.0f, 110.0f}, 0, 42);
    StageKit::Button(*screen, 3, "ExitApplicationBtn", box, {0.0f, -390.0f}, {640.0f, 110.0f}, 1, 42);
    StageKit::Button(*screen, 4, "DoneBtn", box, {0.0f, -550.0f}, {400.0f, 110.0f}, 2);
    // The side menu's entry opens the options and carries their second "Option" word.
    if (engine::Button* entry = parts.EntryButton("OptionBtn")) {
        // Appended after the dialog's own buttons, so this must stay below the calls that wire
        // indexes 0 to 4.
        screen->btns.emplace_back(entry);
        StageKit::Text(*screen, 4, "Label", entry->transform(), {0.0f, -92.0f}, {200.0f, 36.0f}, 24);
    }
}

void BuildUserLevelUpPopup(MainSceneParts& parts) {
    auto* screen = DialogScreen<UserLevelUpPopup>("UserLevelUpPopup", parts.At(Layer::Dialogs), {860.0f, 820.0f});
    parts.userLevelUpPopup = screen;
    // A press anywhere on the popup reaches the root's button, which carries the popup's own name.
    auto* closeAll = screen->gameObject()->AddComponent<engine::Button>();
    // The root has no image of its own, so the button uses the backdrop that DialogScreen has just
    // made.
    closeAll->targetGraphic = screen->popuppanel->GetComponent<engine::Image>();
    // Must run before the close button is wired at index 1, because appending takes the next free
    // place and this button belongs in front.
    screen->btns.emplace_back(closeAll);
    engine::Transform* box = BoxOf(*screen);
    GameObject* effect = UiKit::Rect("LevelUpEffect", box, {0.0f, 310.0f}, {760.0f, 120.0f});
    // The glow shares the title's height and is made before it, so the title is drawn on top. It
    // takes no touches.
    UiKit::Image(effect, {1.0f, 0.85f, 0.3f, 0.35f})->raycastTarget = false;
    auto* particles = effect->AddComponent<engine::ParticleSystem>();
    // A looping system does not end by itself; switching effectObject off is what stops it from
    // showing.
    particles->loop = true;
    screen->effectObject = effect;
    effect->SetActive(false);
    // No picture is added, so nothing is drawn here: the object marks a position inside the box.
    StageKit::Object(*screen, 0, "EnergyOrigin", box, {0.0f, 190.0f}, {10.0f, 10.0f});
    StageKit::Text(*screen, 0, "Title", box, {0.0f, 310.0f}, {780.0f, 100.0f}, 60);
    StageKit::Text(*screen, 1, "MaxValue", box, {0.0f, 100.0f}, {780.0f, 130.0f}, 44);
    StageKit::Text(*screen, 2, "Growth", box, {0.0f, -135.0f}, {780.0f, 300.0f}, 40);
    Kit::IconButton(screen, 1, "CloseBtn", box, {0.0f, -350.0f}, {100.0f, 100.0f}, "UI_Close");
}

void BuildIconExplainPopup(MainSceneParts& parts) {
    GameObject* root = UiKit::Fill("IconExplainPopup", parts.At(Layer::Dialogs));
    auto* screen = root->AddComponent<IconExplainPopup>();
    parts.iconExplainPopup = screen;
    // The whole backdrop closes the tooltip.
    engine::Button* close = UiKit::Button("ItemCloseBtn", root->transform(), {0.0f, 0.0f}, UiKit::Reference, "");
    close->GetComponent<engine::Image>()->color = StageKit::Dim;
    screen->btns.emplace_back(close);
    // The backdrop button doubles as the popup panel, and the box is its child, so hiding this one
    // object removes the whole tooltip. A press on the box also climbs to the button and closes
    // it.
    screen->popuppanel = close->gameObject();
    GameObject* box = UiKit::Rect("Box", close->transform(), {0.0f, 0.0f}, {860.0f, 620.0f});
    UiKit::Image(box, StageKit::Box);
    engine::Transform* at = box->transform();
    StageKit::Text(*screen, 3, "Title", at, {0.0f, 240.0f}, {780.0f, 80.0f}, 48);
    // Background and icon share one centre; 220 against 180 units leaves a 20-unit border around
    // the icon.
    StageKit::Image(*screen, 0, "IconBackground", at, {-260.0f, 40.0f}, {220.0f, 220.0f});
    StageKit::Image(*screen, 1, "Icon", at, {-260.0f, 40.0f}, {180.0f, 180.0f});
    StageKit::Text(*screen, 0, "Name", at, {130.0f, 100.0f}, {500.0f, 80.0f}, 44, TextAnchor::MiddleLeft);
    StageKit::Text(*screen, 1, "Amount", at, {130.0f, 10.0f}, {500.0f, 70.0f}, 38, TextAnchor::MiddleLeft);
    StageKit::Text(*screen, 2, "Explanation", at, {0.0f, -200.0f}, {780.0f, 160.0f}, 36);
    close->gameObject()->SetActive(false);
}

} // namespace

void BuildMainSceneDialogs(MainSceneParts& parts) {
    BuildOptionPopup(parts);
    BuildUserLevelUpPopup(parts);
    BuildIconExplainPopup(parts);
    // Made after the three popups and before the common UI, so within this layer it covers the
    // former and stays under the latter.
    GameObject* cover = UiKit::Fill("BlackImage", parts.At(Layer::Dialogs));
    UiKit::Image(cover, engine::Color::black);
    cover->SetActive(false);
    parts.mainPopup->blackImage = cover;
    BuildCommonUI(parts.At(Layer::Dialogs));
}
