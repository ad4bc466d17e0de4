/*
 * Builds the widget trees of the merge screen and of its result popup, and hands each widget to
 * the screen component that drives it. Most widgets go through StageKit with an index, and that
 * index is how the component finds them again, so indexes here and in the component classes must
 * agree. Each public builder creates its screen root first, then fills the panel that ScreenRoot
 * hands back, with the helpers above adding one section each. Parts that depend on a selection or
 * a result start inactive, and siblings built later are drawn over earlier ones.
 */
#include "popups/merge/MergePopup.h"

#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "popups/merge/MergeResultPopup.h"
#include "scenes/InventoryScreens.h"
#include "scenes/MainScene/MainSceneKit.h"
#include "scenes/MergeScreens.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"

#include <array>
#include <string>

using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

namespace {

// Size of the marks laid over chosen slots; it has to follow the size of the item slots in the
// list, or a mark no longer covers its slot.
constexpr Vector2 SlotSize{190.0f, 190.0f};
const engine::Color Heading{0.7f, 0.85f, 1.0f, 1.0f};
const engine::Color Raised{1.0f, 0.85f, 0.4f, 1.0f};

// Takes the bare picture name and adds the folder, so "Merge_On" loads "Sprites/Merge/Merge_On".
std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    return engine::Resources::Load<engine::Sprite>("Sprites/Merge/" + name);
}

// The three chosen items' boxes, and the marks laid over their slots (hidden, under the screen).
void BuildChoices(MergePopup& screen, Transform* at) {
    for (int k = 0; k < MergePopup::Choices; ++k) {
        // The centres come out at -320, 0 and 320. Boxes 230 wide leave gaps of 90 between them,
        // from -205 to -115 on the left, which is exactly the width of the plus signs set at -160
        // and 160.
        const float x = -320.0f + 320.0f * static_cast<float>(k);
        // Decorations pass -1 where widgets the screen has to reach pass their index.
        StageKit::Image(screen, -1, "ChoiceBox" + std::to_string(k), at, {x, 720.0f}, {230.0f, 230.0f},
                        engine::Color::white, "Sprites/Merge/Merge_Choice");
        StageKit::Image(screen, k, "Choice" + std::to_string(k), at, {x, 720.0f}, {180.0f, 180.0f})
            ->gameObject()
            ->SetActive(false);
        // The mark hangs on the screen and not on the panel, so its place does not depend on the
        // panel's layout, and (0, 0) is only a starting position.
        GameObject* mark =
            StageKit::Object(screen, k, "ChoiceMark" + std::to_string(k), screen.transform(), {0.0f, 0.0f}, SlotSize);
        // The mark lies over a slot, so its image must not catch the pointer, or the slot beneath
        // could no longer be tapped.
        UiKit::Image(mark, engine::Color::white, "Sprites/Merge/Merge_Marker")->raycastTarget = false;
        mark->SetActive(false);
    }
    // The kept item is the first one.
    StageKit::Text(screen, -1, "Plus", at, {-160.0f, 720.0f}, {90.0f, 100.0f}, 60, TextAnchor::MiddleCenter, Raised)
        ->text = "+";
    StageKit::Text(screen, -1, "Plus", at, {160.0f, 720.0f}, {90.0f, 100.0f}, 60, TextAnchor::MiddleCenter, Raised)
        ->text = "+";
}

// The merge and merge-all buttons with their four looks, and the sort button with its drop-down.
void BuildActions(MergePopup& screen, Transform* at) {
    // The order of the names decides each picture's index in pics, which is read below through
    // MergeOff and MergeAllOff. Reordering the names, or filling pics earlier, would show the
    // wrong pictures.
    for (const char* name : {"Merge_AllOff", "Merge_AllOn", "Merge_Off", "Merge_On"})
        screen.pics.push_back(Picture(name));
    StageKit::Button(screen, MergePopup::MergeButton, "MergeBtn", at, {-270.0f, 500.0f}, {440.0f, 130.0f}, 1, 42);
    StageKit::Button(screen, MergePopup::MergeAllButton, "MergeAllBtn", at, {270.0f, 500.0f}, {440.0f, 130.0f}, 6, 42);
    // Both buttons must already exist, as they are fetched back from btns by index. White leaves
    // the pictures untinted, and both start disabled because nothing is chosen yet.
    for (int button : {MergePopup::MergeButton, MergePopup::MergeAllButton}) {
        engine::Button* shown = screen.btns[static_cast<std::size_t>(button)].get();
        shown->GetComponent<engine::Image>()->color = engine::Color::white;
        shown->SetInteractable(false);
    }
    screen.btns[MergePopup::MergeButton]->GetComponent<engine::Image>()->sprite = screen.pics[MergePopup::MergeOff];
    screen.btns[MergePopup::MergeAllButton]->GetComponent<engine::Image>()->sprite =
        screen.pics[MergePopup::MergeAllOff];

    StageKit::Button(screen, 1, "MergeSortBtn", at, {390.0f, 360.0f}, {250.0f, 86.0f}, MergePopup::SortCaption, 36);
    // The drop-down spans y 25 to 315, right under the sort button, whose lower edge is at 317.
    // The item list reaches up to 260, so the two overlap.
    GameObject* list = UiKit::Rect("MergeSortBtns", at, {390.0f, 170.0f}, {260.0f, 290.0f});
    UiKit::Image(list, MainSceneKit::Bar);
    screen.sortBtns = list;
    // Option i is button 2 + i with caption 3 + i: the first is button 2 with caption 3 at y 95,
    // the last button 4 with caption 5 at y -95.
    for (int i = 0; i < 3; ++i)
        StageKit::Button(screen, 2 + i, "MergeSortBtn_" + std::to_string(i + 1), list->transform(),
                         {0.0f, 95.0f - 95.0f * static_cast<float>(i)}, {250.0f, 86.0f}, 3 + i, 34);
    list->SetActive(false);
}

// The single result: the frame holding the unit's or the equipment piece's details.
void BuildSingleResult(MergeResultPopup& screen, Transform* box) {
    // Frame, unit details and equipment details are each inactive at first. A child shows only
    // while its parent is active, so a single result needs the frame and one of the two details
    // switched on.
    GameObject* frame = UiKit::Rect("SingleResult", box, {0.0f, 40.0f}, {820.0f, 820.0f});
    UiKit::Image(frame, StageKit::Row);
    StageKit::Put(screen.mergeResults, MergeResultPopup::SingleResult, engine::Ref<GameObject>(frame));

    // Unit and equipment details both fill the same frame, so only one of them should be active at
    // a time.
    GameObject* unit = UiKit::Fill("UnitResult", frame->transform());
    StageKit::Put(screen.mergeResults, MergeResultPopup::UnitDetails, engine::Ref<GameObject>(unit));
    Transform* u = unit->transform();
    StageKit::Image(screen, MergeResultPopup::UnitIllust, "Illust", u, {180.0f, 150.0f}, {380.0f, 460.0f});
    StageKit::Image(screen, MergeResultPopup::UnitFrame, "TierFrame", u, {-200.0f, 200.0f}, {300.0f, 300.0f});
    // Built after the tier frame and at the same centre, so it is drawn inside it with a border of
    // 30 on each side.
    StageKit::Image(screen, MergeResultPopup::UnitIcon, "Icon", u, {-200.0f, 200.0f}, {240.0f, 240.0f});
    // Row n pairs stat text n with raised text 13 + n, so the rows use texts 0 to 2 and 13 to 15.
    // Text 12 is the title and the equipment values start at 16, so a fourth row would collide
    // with them.
    for (int row = 0; row < 3; ++row) {
        const float y = -170.0f - 90.0f * static_cast<float>(row);
        StageKit::Image(screen, -1, "StatRow", u, {0.0f, y}, {760.0f, 80.0f}, StageKit::Box);
        StageKit::Text(screen, row, "Stat", u, {-190.0f, y}, {360.0f, 70.0f}, 34, TextAnchor::MiddleLeft, Heading);
        StageKit::Text(screen, 13 + row, "Raised", u, {190.0f, y}, {360.0f, 70.0f}, 34, TextAnchor::MiddleRight,
                       Raised);
    }
    unit->SetActive(false);

    GameObject* piece = UiKit::Fill("EquipmentResult", frame->transform());
    StageKit::Put(screen.mergeResults, MergeResultPopup::EquipmentDetails, engine::Ref<GameObject>(piece));
    Transform* p = piece->transform();
    StageKit::Image(screen, MergeResultPopup::EquipmentFrame, "TierFrame", p, {0.0f, 180.0f}, {340.0f, 340.0f});
    StageKit::Image(screen, MergeResultPopup::EquipmentIcon, "Icon", p, {0.0f, 180.0f}, {270.0f, 270.0f});
    // Two abilities, each with the value it raises, and the property.
    struct Row {
        int label, value;
    };
    // Text indexes per row; a value of -1 marks the property row, which gets no text on the right.
    constexpr std::array<Row, 3> Rows{{{8, 16}, {9, 17}, {10, -1}}};
    for (std::size_t row = 0; row < Rows.size(); ++row) {
        const float y = -80.0f - 90.0f * static_cast<float>(row);
        StageKit::Image(screen, -1, "AbilityRow", p, {0.0f, y}, {760.0f, 80.0f}, StageKit::Box);
        StageKit::Text(screen, Rows[row].label, "Ability", p, {-190.0f, y}, {360.0f, 70.0f}, 34, TextAnchor::MiddleLeft,
                       Heading);
        if (Rows[row].value >= 0)
            StageKit::Text(screen, Rows[row].value, "Raised", p, {190.0f, y}, {360.0f, 70.0f}, 34,
                           TextAnchor::MiddleRight, Raised);
    }
    piece->SetActive(false);
    frame->SetActive(false);
}

} // namespace

GameObject* BuildMergePopup(Transform* parent) {
    GameObject* panel = nullptr;
    // ScreenRoot sets panel through the reference, so panel is valid only after this call.
    auto* screen = StageKit::ScreenRoot<MergePopup>("MergePopup", parent, panel);
    Transform* at = panel->transform();
    BuildChoices(*screen, at);
    BuildActions(*screen, at);
    StageKit::Scroll(*screen, "MergeList", at, {0.0f, -270.0f}, {1040.0f, 1060.0f});
    // Stores the builder function itself; no item slot is created here.
    screen->slotpre = BuildItemSlot;
    StageKit::Button(*screen, 0, "CancleBtn", at, {0.0f, -880.0f}, {420.0f, 120.0f}, 0, 40);
    // The drop-down lies over the list.
    screen->sortBtns->transform()->SetAsLastSibling();
    return screen->gameObject();
}

GameObject* BuildMergeResultPopup(Transform* parent) {
    GameObject* panel = nullptr;
    auto* screen = StageKit::ScreenRoot<MergeResultPopup>("MergeResultPopup", parent, panel, StageKit::Dim);
    // The box is smaller than the dimmed panel, which stays visible around it.
    GameObject* box = UiKit::Rect("Box", panel->transform(), {0.0f, 0.0f}, {900.0f, 1260.0f});
    UiKit::Image(box, StageKit::Box);
    Transform* at = box->transform();
    StageKit::Text(*screen, 12, "Title", at, {0.0f, 550.0f}, {840.0f, 90.0f}, 50);
    BuildSingleResult(*screen, at);

    // Takes the same rectangle as the single result's frame, so the two are alternatives, and both
    // start hidden.
    GameObject* list = UiKit::Rect("ResultList", at, {0.0f, 40.0f}, {820.0f, 820.0f});
    StageKit::Put(screen->mergeResults, MergeResultPopup::ResultList, engine::Ref<GameObject>(list));
    StageKit::Scroll(*screen, "Results", list->transform(), {0.0f, 0.0f}, {820.0f, 820.0f});
    screen->slotpre = BuildItemSlot;
    list->SetActive(false);

    StageKit::Button(*screen, 0, "DoneBtn", at, {0.0f, -520.0f}, {420.0f, 120.0f}, 11, 42);
    return screen->gameObject();
}
