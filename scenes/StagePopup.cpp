/*
 * Builds the campaign stage panel and the rows of its stage list. BuildStagePopup makes the root
 * with its screen component, then adds the visible stage panel, the hidden list and the hidden
 * sweep panel in that order, so later parts draw over earlier ones. All three register in the
 * arrays of the same StagePopup, so an index used in one helper must not be reused in another.
 * Rows come from BuildStageSlot, and each has a StageSlot with its own arrays, numbered from 0
 * again.
 */
#include "ui/StagePopup.h"
#include "engine/io/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "popups/shop/RewardSlot.h"
#include "scenes/ShopScreens.h"
#include "scenes/StageKit.h"
#include "scenes/StageScreens.h"
#include "scenes/UiKit.h"
#include "ui/StageSlot.h"

#include <string>

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;

namespace {

// The choose button and the lock cover take this size too, so both span the whole row.
constexpr Vector2 SlotSize{980.0f, 124.0f};

// The stage list: the content grows upwards from its bottom edge, which opening the list moves
// below the viewport's top, so the rows rise from the first stage.
void BuildStageList(StagePopup& screen, GameObject* list) {
    // Scroll returns the content, and a pivot of (0, 0) is its bottom left corner. Raising its
    // height from 500 to 624 therefore moves the top edge up by 124 and leaves the bottom where it
    // was.
    StageKit::Scroll(screen, "StageScroll", list->transform(), {0.0f, 60.0f}, {1000.0f, 1560.0f})
        ->SetPivot({0.0f, 0.0f});
    // Only the function is stored; no row is built at this point.
    screen.slotpre = BuildStageSlot;
    StageKit::Button(screen, 2, "DoneBtn", list->transform(), {0.0f, -820.0f}, {420.0f, 120.0f}, 11);
}

void BuildSweepPanel(StagePopup& screen, GameObject* root) {
    GameObject* panel = StageKit::Panel("FreeClearStagePopup", root->transform(), StageKit::Dim);
    screen.FreeClearStagePopup = panel;
    GameObject* box = UiKit::Rect("SweepBox", panel->transform(), {0.0f, 0.0f}, {940.0f, 900.0f});
    UiKit::Image(box, StageKit::Box);
    engine::Transform* at = box->transform();
    StageKit::Text(screen, 9, "SweepTitle", at, {0.0f, 360.0f}, {880.0f, 90.0f}, 56);
    // The badge is plain decoration, hence -1. The level text is added after it at the same
    // centre, so the number draws on top.
    StageKit::Image(screen, -1, "LevelBadge", at, {-340.0f, 220.0f}, {130.0f, 130.0f}, {0.3f, 0.5f, 0.9f, 1.0f});
    StageKit::Text(screen, 8, "LevelText", at, {-340.0f, 220.0f}, {120.0f, 110.0f}, 56);
    // A small rectangle without an image: it marks the badge's centre as a position the screen can
    // read from uiObjs[0].
    StageKit::Object(screen, 0, "ExpOrigin", at, {-340.0f, 220.0f}, {10.0f, 10.0f});
    // The back is 10 units larger than the bar in both directions, which leaves a dark border of 5
    // on each side.
    StageKit::Image(screen, -1, "ExpBarBack", at, {90.0f, 220.0f}, {640.0f, 56.0f}, {0.05f, 0.05f, 0.08f, 1.0f});
    engine::Image* bar =
        StageKit::Image(screen, 6, "ExpBar", at, {90.0f, 220.0f}, {630.0f, 46.0f}, {0.35f, 0.85f, 0.4f, 1.0f});
    // A filled image draws only the part of its width given by its fill amount, so progress can be
    // shown without resizing the bar.
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    GameObject* effect = UiKit::Rect("LevelUpEffect", at, {-340.0f, 220.0f}, {130.0f, 130.0f});
    auto* particles = effect->AddComponent<engine::ParticleSystem>();
    // The effect neither starts by itself nor repeats; it waits to be played and then runs for one
    // second.
    particles->playOnAwake = false;
    particles->loop = false;
    particles->duration = 1.0f;
    screen.levelUpEffect = particles;
    for (int i = 0; i < 3; ++i) {
        // The three slots are centred at x = -290, 0 and 290.
        GameObject* slot = PlaceRewardSlot(at, {-290.0f + 290.0f * static_cast<float>(i), -30.0f});
        slot->name = "RewardSlot" + std::to_string(i);
        // The screen keeps the slot's RewardSlot component as a RewardIcon reference.
        StageKit::Put(screen.rewardSlots, i, engine::Ref<RewardIcon>(slot->GetComponent<RewardSlot>()));
    }
    StageKit::Button(screen, 3, "CloseBtn", at, {0.0f, -340.0f}, {380.0f, 120.0f}, 2);
    panel->SetActive(false);
}

} // namespace

GameObject* BuildStagePopup(engine::Transform* parent) {
    GameObject* root = UiKit::Fill("StagePopup", parent);
    auto* screen = root->AddComponent<StagePopup>();
    // The number in the file name is also the index in pics, so picture 0 must be UI_Map_0 and the
    // numbering may have no gaps.
    for (int map = 0; map < StagePopup::MapPictureCount; ++map)
        StageKit::Put(screen->pics, map,
                      engine::Resources::Load<engine::Sprite>("Sprites/UI/UI_Map_" + std::to_string(map)));

    GameObject* stage = UiKit::Rect("StagePanel", root->transform(), {0.0f, -180.0f}, {1000.0f, 800.0f});
    UiKit::Image(stage, StageKit::Box);
    engine::Transform* at = stage->transform();
    StageKit::Button(*screen, 0, "StageBtn", at, {0.0f, 330.0f}, {940.0f, 110.0f}, 3, 52);
    StageKit::Image(*screen, 0, "MapImage", at, {0.0f, 40.0f}, {940.0f, 440.0f});
    StageKit::Image(*screen, 7, "BossIcon", at, {330.0f, 60.0f}, {220.0f, 220.0f});
    StageKit::Image(*screen, 5, "RewardIcon", at, {-390.0f, -280.0f}, {140.0f, 140.0f});
    StageKit::GoodsIcon(at, {-230.0f, -280.0f}, 80.0f, 2);
    StageKit::Text(*screen, 1, "EnergyCost", at, {-130.0f, -280.0f}, {110.0f, 80.0f}, 44, TextAnchor::MiddleLeft);
    StageKit::Button(*screen, 1, "BattleBtn", at, {230.0f, -280.0f}, {460.0f, 150.0f}, 10, 56);

    GameObject* list = StageKit::Panel("StageList", root->transform(), StageKit::Backdrop);
    // The list, not the stage panel, is the screen's popuppanel; the stage panel stays active
    // beside it.
    screen->popuppanel = list;
    BuildStageList(*screen, list);
    list->SetActive(false);
    BuildSweepPanel(*screen, root);
    return root;
}

GameObject* BuildStageSlot(engine::Transform* parent) {
    GameObject* slot = StageKit::SlotRoot("StageSlot", parent, SlotSize, {0.0f, 0.0f, 0.0f, 0.0f});
    auto* screen = slot->AddComponent<StageSlot>();
    // The whole row chooses the stage; the sweep button and the lock cover lie over it.
    engine::Button* choose = StageKit::Button(*screen, 0, "Stage", slot->transform(), {0.0f, 0.0f}, SlotSize, -1);
    // The slot's own image is fully transparent, so the row gets its visible colour from the
    // button's face.
    if (auto* face = choose->GetComponent<engine::Image>()) face->color = StageKit::Row;
    engine::Transform* at = choose->transform();
    StageKit::Image(*screen, 0, "MapImage", at, {-385.0f, 0.0f}, {190.0f, 110.0f});
    StageKit::Text(*screen, 0, "StageText", at, {-150.0f, 0.0f}, {260.0f, 70.0f}, 36, TextAnchor::MiddleLeft);
    StageKit::Image(*screen, 2, "BossIcon", at, {40.0f, 0.0f}, {104.0f, 104.0f});
    StageKit::Image(*screen, 1, "RewardIcon", at, {160.0f, 0.0f}, {104.0f, 104.0f});
    // This button hangs on the slot, not on the choose button, and is added after it, so it lies
    // on top and has its own press area.
    StageKit::Button(*screen, 1, "FreeClearBtn", slot->transform(), {370.0f, 0.0f}, {210.0f, 100.0f}, 1, 38);
    GameObject* lock = StageKit::Object(*screen, 0, "LockCover", slot->transform(), {0.0f, 0.0f}, SlotSize);
    // Made with UiKit because StageKit::Image would switch off its pointer rays. As the slot's
    // last child, the cover lies over both buttons.
    UiKit::Image(lock, StageKit::Dim);
    StageKit::Image(*screen, -1, "LockIcon", lock->transform(), {370.0f, 0.0f}, {90.0f, 90.0f}, engine::Color::white,
                    "Sprites/UI/UI_Lock");
    return slot;
}

