/*
 * Builds the inventory popup and the slots of its list in code, registering controls with the
 * popup by number as it goes. Those numbers are the contract with InventoryPopup and ItemSlot:
 * some come from their named constants, others are written as plain figures, and changing one here
 * alone would break the link. BuildInventoryPopup lays out tabs, actions and list first and the
 * drop-down and detail panels afterwards, so that the latter lie on top. BuildItemSlot is handed
 * to the popup as a function, which lets it create slots when it needs them.
 */
#include "popups/inventory/InventoryPopup.h"

#include "battle/squad/MIniInGameInfo.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ToggleGroup.h"
#include "popups/inventory/ItemSlot.h"
#include "scenes/InventoryScreens.h"
#include "scenes/MainScene/MainSceneKit.h"
#include "scenes/SquadTemplates.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"

#include <array>
#include <string>

using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

namespace {

using Popup = InventoryPopup;

// Shared by the slot's root, its frame and its button, so the clickable area matches the visible
// tile.
constexpr Vector2 SlotSize{190.0f, 190.0f};
const engine::Color Gold{1.0f, 0.85f, 0.4f, 1.0f};
const engine::Color Heading{0.7f, 0.85f, 1.0f, 1.0f};
// Where the unit panel's preview world stands, far from the lobby's canvases and the details'
// preview world.
constexpr engine::Vector3 InventoryPreviewWorld{0.0f, -2000.0f, 0.0f};

// Files the badge in noticeObject under `index`, so the popup finds it by number even though the
// badge may sit under any parent, including one outside the popup.
GameObject* Badge(Popup& screen, int index, Transform* parent) {
    GameObject* badge = MainSceneKit::Badge("Badge" + std::to_string(index), parent);
    StageKit::Put(screen.noticeObject, index, engine::Ref<GameObject>(badge));
    return badge;
}

// The four view tabs in one group, the all-items tab on; the unit and equipment tabs carry the
// synthesis badges.
void BuildTabs(Popup& screen, Transform* at) {
    GameObject* tabs = UiKit::Rect("Tabs", at, {0.0f, 640.0f}, {1040.0f, 100.0f});
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    // A badge of -1 means the tab carries none; other values are indices into noticeObject.
    struct Tab {
        const char* name;
        int badge;
    };
    constexpr std::array<Tab, 4> Tabs{{{"AllTogle", -1},
                                       {"UnitTogle", Popup::UnitMergeBadge},
                                       {"EquipmentTogle", Popup::EquipmentMergeBadge},
                                       {"MaterialTogle", -1}}};
    // The loop index serves as toggle index and caption index alike, so the table's order must
    // match the popup's tab numbers. The centres fall at x = -390, -130, 130 and 390; tabs 250
    // wide leave gaps of 10.
    for (int i = 0; i < static_cast<int>(Tabs.size()); ++i) {
        engine::Toggle* toggle =
            MainSceneKit::Switch(Tabs[i].name, tabs->transform(), {-390.0f + 260.0f * static_cast<float>(i), 0.0f},
                                 {250.0f, 96.0f}, i == Popup::AllTab);
        toggle->SetGroup(group);
        StageKit::Put(screen.toggles, i, engine::Ref<engine::Toggle>(toggle));
        StageKit::Text(screen, i, "Label", toggle->transform(), {0.0f, 0.0f}, {240.0f, 90.0f}, 34);
        if (Tabs[i].badge >= 0) Badge(screen, Tabs[i].badge, toggle->transform());
    }
}

// A synthesis button with the picture of what it merges beside its caption.
void MergeButton(Popup& screen, int index, const char* name, int caption, Transform* parent, Vector2 position,
                 std::string_view picture) {
    // The button gets -1 in place of a caption number, because its text is added below, moved
    // right to make room. The picture spans x from -88 - 32 = -120 to -56 and the caption from -49
    // to 121, inside the button's -125 to 125.
    engine::Button* button = StageKit::Button(screen, index, name, parent, position, {250.0f, 86.0f}, -1);
    StageKit::Image(screen, -1, "Picture", button->transform(), {-88.0f, 0.0f}, {64.0f, 64.0f}, engine::Color::white,
                    picture);
    StageKit::Text(screen, caption, "Caption", button->transform(), {36.0f, 0.0f}, {170.0f, 80.0f}, 34);
}

// The synthesis buttons (the two of the all-items view, or the one of the view shown) and the sort
// button.
void BuildActions(Popup& screen, Transform* at) {
    // The group is centred at -260, so its buttons at -130 and 130 land at x = -390 and -130 of
    // the panel. Hiding the group hides both at once.
    GameObject* allView =
        StageKit::Object(screen, Popup::AllViewObject, "AllViewButtons", at, {-260.0f, 530.0f}, {520.0f, 90.0f});
    MergeButton(screen, Popup::MergeUnitOpenButton, "MergeUnitOpenBtn", 28, allView->transform(), {-130.0f, 0.0f},
                "Sprites/NormalIcon/NormalIcon_0");
    MergeButton(screen, Popup::MergeEquipmentOpenButton, "MergeEquipmentOpenBtn", 29, allView->transform(),
                {130.0f, 0.0f}, "Sprites/Equipment/Equipment_0");
    // Occupies the same place as the left button of the group, so the two must not be shown
    // together. It starts hidden because the all-items tab is the one switched on at first.
    StageKit::Button(screen, Popup::MergeOpenButton, "MergeOpenBtn", at, {-390.0f, 530.0f}, {250.0f, 86.0f}, 8, 36)
        ->gameObject()
        ->SetActive(false);
    StageKit::Button(screen, 0, "SortBtn", at, {390.0f, 530.0f}, {250.0f, 86.0f}, Popup::SortCaption, 36);
}

// The sort drop-down under the sort button, over the list.
void BuildSortList(Popup& screen, Transform* at) {
    // The list's top is at 340 + 145 = 485, just below the sort button's lower edge at 530 - 43 =
    // 487.
    GameObject* list = UiKit::Rect("SortBtns", at, {390.0f, 340.0f}, {260.0f, 290.0f});
    UiKit::Image(list, MainSceneKit::Bar);
    screen.sortBtns = list;
    // Buttons 1 to 3 follow the sort button's 0 and take captions 5 to 7. Their centres are at y =
    // 95, 0 and -95, so the 86-high buttons are 9 apart.
    for (int i = 0; i < 3; ++i)
        StageKit::Button(screen, 1 + i, "SortBtn_" + std::to_string(i + 1), list->transform(),
                         {0.0f, 95.0f - 95.0f * static_cast<float>(i)}, {250.0f, 86.0f}, 5 + i, 34);
    list->SetActive(false);
}

// A panel's picture on its backing, `y` above the panel's centre.
void FramedPicture(Popup& screen, int image, Transform* box, float y) {
    // The backing is added first to lie behind, and is 40 larger, so a border of 20 shows on every
    // side of the picture. Only the picture gets the caller's image index.
    StageKit::Image(screen, -1, "PictureBack", box, {0.0f, y}, {240.0f, 240.0f}, StageKit::Row);
    StageKit::Image(screen, image, "Picture", box, {0.0f, y}, {200.0f, 200.0f});
}

// The equipment panel: icon, name, level and power, effects, the level-up with its cost, and back.
void BuildItemInfo(Popup& screen, Transform* at) {
    GameObject* dialog = MainSceneKit::Dialog("ItemInfo", at, {820.0f, 980.0f});
    screen.itemInfo = dialog;
    Transform* box = MainSceneKit::BoxOf(dialog);
    FramedPicture(screen, Popup::EquipmentIconImage, box, 300.0f);
    StageKit::Text(screen, Popup::EquipmentName, "Name", box, {0.0f, 135.0f}, {760.0f, 72.0f}, 46);
    // Labels and values are two separate texts, spanning x -350 to -10 and 10 to 350. They line up
    // as rows only while both have the same font size, height and number of lines.
    StageKit::Text(screen, Popup::EquipmentLabels, "Labels", box, {-180.0f, 20.0f}, {340.0f, 120.0f}, 36,
                   TextAnchor::MiddleLeft);
    StageKit::Text(screen, Popup::EquipmentValues, "Values", box, {180.0f, 20.0f}, {340.0f, 120.0f}, 36,
                   TextAnchor::MiddleRight);
    StageKit::Text(screen, Popup::EquipmentEffects, "Effects", box, {0.0f, -130.0f}, {760.0f, 140.0f}, 32);
    // Has no built-in caption because it holds two rows: the caption at y = 30, and the goods icon
    // with the cost at y = -34.
    engine::Button* levelUp = StageKit::Button(screen, Popup::ItemLevelUpButton, "ItemLevelUpBtn", box,
                                               {-195.0f, -365.0f}, {370.0f, 150.0f}, -1);
    StageKit::Text(screen, 13, "Caption", levelUp->transform(), {0.0f, 30.0f}, {350.0f, 60.0f}, 38);
    // The icon ends at x = -46 and the cost text begins at 40 - 85 = -45, so they sit side by side
    // without overlapping.
    StageKit::GoodsIcon(levelUp->transform(), {-70.0f, -34.0f}, 48.0f, 0);
    StageKit::Text(screen, Popup::LevelUpCost, "Cost", levelUp->transform(), {40.0f, -34.0f}, {170.0f, 52.0f}, 34,
                   TextAnchor::MiddleLeft, Gold);
    // Only handed to the popup here; nothing in this panel is drawn with it yet.
    screen.grayscale = StageKit::Grayscale();
    StageKit::Button(screen, 5, "ItemCancleBtn", box, {195.0f, -365.0f}, {370.0f, 150.0f}, 12, 40);
}

// The material panel: picture, name, description and back.
void BuildMaterialInfo(Popup& screen, Transform* at) {
    GameObject* dialog = MainSceneKit::Dialog("MaterialInfo", at, {760.0f, 800.0f});
    screen.materialInfo = dialog;
    Transform* box = MainSceneKit::BoxOf(dialog);
    FramedPicture(screen, Popup::MaterialImage, box, 210.0f);
    StageKit::Text(screen, Popup::MaterialName, "Name", box, {0.0f, 40.0f}, {700.0f, 72.0f}, 44);
    StageKit::Text(screen, Popup::MaterialDescription, "Description", box, {0.0f, -110.0f}, {700.0f, 180.0f}, 32);
    // Button numbers are shared across the whole popup, not counted per panel: 5 closes the
    // equipment panel, 7 this one and 8 the unit panel.
    StageKit::Button(screen, 7, "MaterialCancleBtn", box, {0.0f, -300.0f}, {360.0f, 120.0f}, 31, 40);
}

// The unit panel with its labels, the preview button and back; over it the preview page with the
// unit's texts.
void BuildUnitInfo(Popup& screen, Transform* at) {
    GameObject* dialog = MainSceneKit::Dialog("UnitInfo", at, {820.0f, 900.0f});
    screen.unitInfo = dialog;
    Transform* box = MainSceneKit::BoxOf(dialog);
    StageKit::Text(screen, Popup::UnitLabels, "Labels", box, {-150.0f, 150.0f}, {420.0f, 300.0f}, 36,
                   TextAnchor::MiddleLeft, Heading);
    engine::Button* preview = StageKit::Button(screen, 11, "UnitInfoBtn", box, {220.0f, 150.0f}, {220.0f, 220.0f}, -1);
    // Turns the button's own image into the preview picture; white keeps the sprite's colours from
    // being tinted by the button's former colour.
    if (auto* face = preview->GetComponent<engine::Image>()) {
        face->color = engine::Color::white;
        face->sprite = engine::Resources::Load<engine::Sprite>("Sprites/Inventory/Inven_Preview");
    }
    StageKit::Button(screen, 8, "UnitCancleBtn", box, {0.0f, -330.0f}, {360.0f, 120.0f}, 17, 40);

    // The page is a child of the dialog's box with the dialog's full size, and is added last.
    // While active it covers the labels and the back button, and it closes along with the dialog.
    GameObject* page =
        StageKit::Object(screen, Popup::UnitPreviewPage, "UnitPreviewPage", box, {0.0f, 0.0f}, {820.0f, 900.0f});
    UiKit::Image(page, StageKit::Box);
    StageKit::Text(screen, Popup::UnitName, "Name", page->transform(), {0.0f, 380.0f}, {760.0f, 72.0f}, 46);
    GameObject* stage = UiKit::Rect("Preview", page->transform(), {0.0f, 220.0f}, {760.0f, 200.0f});
    UiKit::Image(stage, StageKit::Box);
    // The view is 12 smaller than its 760 by 200 frame in both directions, which leaves a rim of
    // 6. The world it shows stands at y = -2000, away from the popup itself.
    screen.mIniInGameInfo = engine::Ref<UnitPreview>(SquadTemplates::PreviewWorld(
        *UiKit::Rect("View", stage->transform(), {0.0f, 0.0f}, {748.0f, 188.0f}), InventoryPreviewWorld));
    StageKit::Text(screen, Popup::UnitDescription, "Description", page->transform(), {0.0f, 40.0f}, {760.0f, 130.0f},
                   30);
    StageKit::Text(screen, 30, "SkillHeading", page->transform(), {0.0f, -60.0f}, {760.0f, 60.0f}, 36,
                   TextAnchor::MiddleCenter, Heading);
    StageKit::Text(screen, Popup::UnitAttack, "Attack", page->transform(), {0.0f, -150.0f}, {760.0f, 110.0f}, 30);
    StageKit::Text(screen, Popup::UnitAttackEffect, "AttackEffect", page->transform(), {0.0f, -255.0f}, {760.0f, 90.0f},
                   30);
    StageKit::Button(screen, 12, "UnitCloseBtn", page->transform(), {0.0f, -375.0f}, {360.0f, 110.0f}, 32, 40);
    // Starts hidden, so opening the unit panel shows the labels first.
    page->SetActive(false);
}

} // namespace

GameObject* BuildInventoryPopup(Transform* parent, Transform* badgeParent) {
    GameObject* panel = nullptr;
    // ScreenRoot sets `panel` through the reference and returns the popup component; the builders
    // below attach their parts to the panel.
    auto* screen = StageKit::ScreenRoot<InventoryPopup>("InventoryPopup", parent, panel);
    Transform* at = panel->transform();
    BuildTabs(*screen, at);
    BuildActions(*screen, at);
    // Between the actions and the lobby's tab bar (190 high).
    engine::RectTransform* content = StageKit::Scroll(*screen, "ItemList", at, {0.0f, -130.0f}, {1040.0f, 1200.0f});
    // Stores the function itself, not a finished slot, so every call produces a fresh one.
    screen->slotpre = BuildItemSlot;
    // Given a badgeParent, the badge lives outside the popup and can be seen while the popup is
    // hidden. Otherwise it goes two levels above the scroll content, so that it does not scroll
    // with the items.
    Badge(*screen, InventoryPopup::ScreenBadge, badgeParent ? badgeParent : content->parent()->parent());
    // This and the panels after it must follow the scroll list, as later siblings are drawn over
    // earlier ones.
    BuildSortList(*screen, at);
    BuildItemInfo(*screen, at);
    BuildMaterialInfo(*screen, at);
    BuildUnitInfo(*screen, at);
    // Returns the object that carries the popup component, which is not necessarily the panel.
    return screen->gameObject();
}

GameObject* BuildItemSlot(Transform* parent) {
    // The root's own colour is fully transparent; what is visible comes from the pictures added
    // below.
    GameObject* slot = StageKit::SlotRoot("ItemSlot", parent, SlotSize, {0.0f, 0.0f, 0.0f, 0.0f});
    auto* screen = slot->AddComponent<ItemSlot>();
    screen->grayScale = StageKit::Grayscale();
    Transform* at = slot->transform();
    // The placeholder pictures are opaque, so the frame lies behind, the background inside it and
    // the icon on top.
    StageKit::Image(*screen, ItemSlot::FrameImage, "TierFrame", at, {0.0f, 0.0f}, SlotSize);
    // 168 inside a frame of 190 leaves 11 of the frame visible on each side.
    StageKit::Image(*screen, ItemSlot::BackgroundImage, "Background", at, {0.0f, 0.0f}, {168.0f, 168.0f});
    StageKit::Image(*screen, ItemSlot::IconImage, "Icon", at, {0.0f, 12.0f}, {128.0f, 128.0f});
    StageKit::Image(*screen, ItemSlot::WearerImage, "Wearer", at, {58.0f, 58.0f}, {62.0f, 62.0f});
    StageKit::Text(*screen, ItemSlot::LevelText, "Level", at, {0.0f, -66.0f}, {168.0f, 44.0f}, 30);
    GameObject* mark = StageKit::Object(*screen, ItemSlot::PartyMark, "PartyMark", at, {-62.0f, 62.0f}, {44.0f, 44.0f});
    UiKit::Image(mark, engine::Color::white, "Sprites/Party/Mark_AnyParty")->raycastTarget = false;
    // Hidden until the slot is found to need it, so a new slot shows no mark.
    mark->SetActive(false);
    engine::Button* button =
        StageKit::Button(*screen, ItemSlot::SlotButton, "ItemSlotBtn", at, {0.0f, 0.0f}, SlotSize, -1);
    // The button lies over all the pictures to take clicks anywhere on the slot, so its own image
    // must be invisible or it would cover them.
    button->GetComponent<engine::Image>()->color = engine::Color::clear;
    // Added after the button so that the badge is drawn on top. As the first entry added here, it
    // is the slot's own list and not the popup's noticeObject.
    screen->noticeObject.emplace_back(MainSceneKit::Badge("Badge", at));
    return slot;
}
