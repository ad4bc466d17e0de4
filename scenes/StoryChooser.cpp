/*
 * Builds the two story choosers from one template, and the slots for their lists. BuildChooser
 * makes the screen with its hidden panel, loads the backgrounds, adds title, list and cancel
 * button, and stores a factory that makes slots in the chooser's own size and style. The choosers
 * differ in component type, picture path, slot size and label plate; a change to the template
 * reaches both.
 */
#include "engine/io/Resources.h"
#include "scenes/StageKit.h"
#include "scenes/StageScreens.h"
#include "scenes/UiKit.h"
#include "ui/DestinyStoryPopup.h"
#include "ui/IPStoryPopup.h"
#include "ui/SideStorySlot.h"

#include <string>

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr Vector2 DestinySlotSize{980.0f, 270.0f};
// Two of these side by side take 970 of the list's 1000 units, while a destiny slot takes 980
// alone.
constexpr Vector2 SideSlotSize{485.0f, 420.0f};
// Both picture sets need files numbered 0 to 4.
constexpr int ChooserPictures = 5;

// A chooser: its title, the list of stories and the way back; pics are the slot backgrounds.
template <class Chooser>
Chooser* BuildChooser(const std::string& name, engine::Transform* parent, const char* pictures, Vector2 slotSize,
                      bool labelled) {
    // ScreenRoot fills this in. The elements go on the panel, so hiding it hides them while the
    // root and its component stay active.
    GameObject* panel = nullptr;
    auto* screen = StageKit::ScreenRoot<Chooser>(name, parent, panel);
    for (int type = 0; type < ChooserPictures; ++type)
        StageKit::Put(screen->pics, type, engine::Resources::Load<engine::Sprite>(pictures + std::to_string(type)));
    engine::Transform* at = panel->transform();
    StageKit::Text(*screen, 0, "Title", at, {0.0f, 870.0f}, {900.0f, 90.0f}, 60);
    StageKit::Scroll(*screen, "StoryScroll", at, {0.0f, 20.0f}, {1000.0f, 1520.0f});
    // The captures are copies because the function is kept by the screen and runs after this call
    // has returned.
    screen->slotpre = [slotSize, labelled](engine::Transform* content) {
        return BuildSideStorySlot(content, slotSize, labelled);
    };
    StageKit::Button(*screen, 0, "CancleBtn", at, {0.0f, -850.0f}, {420.0f, 110.0f}, 1);
    return screen;
}

} // namespace

GameObject* BuildDestinyStoryPopup(engine::Transform* parent) {
    return BuildChooser<DestinyStoryPopup>("DestinyStoryPopup", parent, "Sprites/UI/UI_DestinyBg_", DestinySlotSize,
                                           false)
        ->gameObject();
}

GameObject* BuildIPStoryPopup(engine::Transform* parent) {
    return BuildChooser<IPStoryPopup>("IPStoryPopup", parent, "Sprites/UI/UI_IPStoryBg_", SideSlotSize, true)
        ->gameObject();
}

GameObject* BuildSideStorySlot(engine::Transform* parent, Vector2 size, bool labelled) {
    GameObject* slot = StageKit::SlotRoot("SideStorySlot", parent, size, {0.0f, 0.0f, 0.0f, 0.0f});
    auto* screen = slot->AddComponent<SideStorySlot>();
    screen->grayscale = StageKit::Grayscale();
    engine::Button* open = StageKit::Button(*screen, 0, "StoryBtn", slot->transform(), {0.0f, 0.0f}, size, -1);
    // The button's face doubles as the story background: white leaves the picture's colours
    // unchanged, and images[0] lets the screen set the picture.
    auto* background = open->GetComponent<engine::Image>();
    background->color = engine::Color::white;
    StageKit::Put(screen->images, 0, engine::Ref<engine::Image>(background));
    const Vector2 labelSize{220.0f, 80.0f};
    // Puts the plate 15 units inside the bottom right corner. A 980 x 270 slot gives x = 490 - 110
    // - 15 = 365 and y = -135 + 40 + 15 = -80.
    const Vector2 corner{size.x / 2 - labelSize.x / 2 - 15.0f, -size.y / 2 + labelSize.y / 2 + 15.0f};
    GameObject* plate = UiKit::Rect("LabelPlate", open->transform(), corner, labelSize);
    // Without a label style the plate has no image but still carries the text, so textBoxes[0] is
    // wired for both kinds. With one, its rays are off so that presses reach the button.
    if (labelled) UiKit::Image(plate, {1.0f, 0.93f, 0.8f, 0.9f})->raycastTarget = false;
    StageKit::Text(*screen, 0, "Label", plate->transform(), {0.0f, 0.0f}, labelSize, 44);
    return slot;
}
