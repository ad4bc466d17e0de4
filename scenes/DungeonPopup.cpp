/*
 * Builds the dungeon screen and the slots of its list. The screen stores one background picture
 * per dungeon type and keeps BuildDungeonSlot as the function that makes a slot. A slot is one
 * large button whose image doubles as the dungeon's picture, with shades and texts laid over it.
 * The indices are plain numbers here, so they must stay in step with those DungeonSlot reads.
 */
#include "ui/DungeonPopup.h"
#include "engine/io/Resources.h"
#include "scenes/StageKit.h"
#include "scenes/StageScreens.h"
#include "scenes/UiKit.h"
#include "ui/DungeonSlot.h"

#include <string>

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;

namespace {

constexpr Vector2 SlotSize{980.0f, 270.0f};
// The type is the index in pics and the number in the picture's name, so five types need
// UI_DungeonBg_0 to UI_DungeonBg_4.
constexpr int DungeonCount = 5;

} // namespace

GameObject* BuildDungeonPopup(engine::Transform* parent) {
    GameObject* panel = nullptr;
    auto* screen = StageKit::ScreenRoot<DungeonPopup>("DungeonPopup", parent, panel);
    for (int type = 0; type < DungeonCount; ++type)
        StageKit::Put(screen->pics, type,
                      engine::Resources::Load<engine::Sprite>("Sprites/UI/UI_DungeonBg_" + std::to_string(type)));
    StageKit::Scroll(*screen, "DungeonScroll", panel->transform(), {0.0f, -40.0f}, {1000.0f, 1480.0f});
    screen->slotpre = BuildDungeonSlot;
    return screen->gameObject();
}

GameObject* BuildDungeonSlot(engine::Transform* parent) {
    // The slot's own colour is fully transparent, because the button of the same size brings the
    // picture.
    GameObject* slot = StageKit::SlotRoot("DungeonSlot", parent, SlotSize, {0.0f, 0.0f, 0.0f, 0.0f});
    auto* screen = slot->AddComponent<DungeonSlot>();
    engine::Button* open = StageKit::Button(*screen, 0, "DungeonBtn", slot->transform(), {0.0f, 0.0f}, SlotSize, -1);
    auto* background = open->GetComponent<engine::Image>();
    background->color = engine::Color::white;
    StageKit::Put(screen->images, 0, engine::Ref<engine::Image>(background));
    engine::Transform* at = open->transform();
    GameObject* shade = UiKit::Rect("TextShade", at, {-110.0f, 0.0f}, {740.0f, 250.0f});
    // The shade is left out of hit testing, so a tap on it still reaches the button's image
    // beneath.
    UiKit::Image(shade, StageKit::Dim)->raycastTarget = false;
    StageKit::Text(*screen, 0, "TitleText", at, {-110.0f, 75.0f}, {700.0f, 76.0f}, 50, TextAnchor::MiddleLeft);
    StageKit::Text(*screen, 3, "InfoText", at, {-100.0f, -5.0f}, {720.0f, 80.0f}, 32, TextAnchor::MiddleLeft);
    StageKit::Text(*screen, 1, "TimeText", at, {-110.0f, -85.0f}, {700.0f, 56.0f}, 32, TextAnchor::MiddleLeft,
                   {1.0f, 0.85f, 0.4f, 1.0f});
    // Made before the text at the same centre, so that the number of entries is drawn on top of
    // it.
    GameObject* entries = UiKit::Rect("EntriesShade", at, {360.0f, -85.0f}, {220.0f, 70.0f});
    UiKit::Image(entries, StageKit::Dim)->raycastTarget = false;
    StageKit::Text(*screen, 5, "EntriesText", at, {360.0f, -85.0f}, {210.0f, 60.0f}, 32);
    return slot;
}
