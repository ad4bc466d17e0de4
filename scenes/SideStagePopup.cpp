/*
 * Builds the side stage screen and the slot its list is made from. The screen builder hands the
 * slot builder over as a template, so no slot is made while the screen is built. In both, the
 * number given to a StageKit call is the widget's place among the component's texts, images,
 * buttons or objects, each kind counted separately, so renumbering one breaks the link to the
 * component.
 */
#include "ui/SideStagePopup.h"
#include "engine/io/Resources.h"
#include "scenes/StageKit.h"
#include "scenes/StageScreens.h"
#include "scenes/UiKit.h"
#include "ui/SideStageSlot.h"

#include <string>

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;

namespace {

constexpr Vector2 SlotSize{980.0f, 300.0f};
constexpr int StoryPictures = 4;

} // namespace

GameObject* BuildSideStagePopup(engine::Transform* parent) {
    GameObject* panel = nullptr;
    // ScreenRoot fills `panel` through its last argument, so it has to run before anything is
    // placed.
    auto* screen = StageKit::ScreenRoot<SideStagePopup>("SideStagePopup", parent, panel);
    // Picture file N lands at index N of `pics`, from UI_IPStory_0 to UI_IPStory_3.
    for (int type = 0; type < StoryPictures; ++type)
        StageKit::Put(screen->pics, type,
                      engine::Resources::Load<engine::Sprite>("Sprites/UI/UI_IPStory_" + std::to_string(type)));
    engine::Transform* at = panel->transform();
    StageKit::Image(*screen, 0, "TitleBackground", at, {0.0f, 810.0f}, {1000.0f, 220.0f});
    GameObject* shade = UiKit::Rect("TitleShade", at, {-110.0f, 810.0f}, {700.0f, 110.0f});
    // The shade is only a backdrop for the title and takes no presses.
    UiKit::Image(shade, StageKit::Dim)->raycastTarget = false;
    StageKit::Text(*screen, 0, "Title", at, {-110.0f, 810.0f}, {680.0f, 100.0f}, 56);
    StageKit::Image(*screen, 1, "StoryPicture", at, {380.0f, 810.0f}, {200.0f, 200.0f});
    StageKit::Scroll(*screen, "StageScroll", at, {0.0f, -60.0f}, {1000.0f, 1380.0f});
    screen->slotpre = BuildSideStageSlot;
    StageKit::Button(*screen, 0, "CancleBtn", at, {0.0f, -850.0f}, {420.0f, 110.0f}, 1);
    return screen->gameObject();
}

GameObject* BuildSideStageSlot(engine::Transform* parent) {
    GameObject* slot = StageKit::SlotRoot("SideStageSlot", parent, SlotSize);
    auto* screen = slot->AddComponent<SideStageSlot>();
    screen->grayscale = StageKit::Grayscale();
    engine::Transform* at = slot->transform();
    StageKit::Text(*screen, 2, "HeroesLabel", at, {-255.0f, 100.0f}, {420.0f, 60.0f}, 34);
    // Three icons 125 apart, at x = -380, -255 and -130, so the middle one sits under the label's
    // centre at -255.
    for (int j = 0; j < 3; ++j)
        StageKit::Image(*screen, j, "HeroIcon", at, {-380.0f + 125.0f * static_cast<float>(j), -20.0f},
                        {115.0f, 115.0f});
    StageKit::Text(*screen, 3, "RewardLabel", at, {85.0f, 100.0f}, {200.0f, 60.0f}, 34);
    engine::Button* reward = StageKit::Button(*screen, 0, "RewardBtn", at, {85.0f, -20.0f}, {130.0f, 130.0f}, -1);
    if (auto* face = reward->GetComponent<engine::Image>()) face->color = StageKit::Box;
    // Image 3 continues the numbering after hero icons 0 to 2.
    StageKit::Image(*screen, 3, "RewardIcon", reward->transform(), {0.0f, 0.0f}, {115.0f, 115.0f});

    GameObject* battle = StageKit::Object(*screen, 0, "BattlePart", at, {335.0f, 0.0f}, {300.0f, 280.0f});
    StageKit::Text(*screen, 0, "StageLabel", battle->transform(), {0.0f, 80.0f}, {290.0f, 70.0f}, 40);
    StageKit::Button(*screen, 1, "StartBtn", battle->transform(), {0.0f, -40.0f}, {280.0f, 120.0f}, 1, 44);
    // The battle and story parts share one place, so both start hidden and showing both would
    // overlap them.
    battle->SetActive(false);
    GameObject* story = StageKit::Object(*screen, 1, "StoryPart", at, {335.0f, 0.0f}, {300.0f, 280.0f});
    StageKit::Text(*screen, 5, "StageLabel", story->transform(), {0.0f, 80.0f}, {290.0f, 70.0f}, 40);
    // Button 2 enters a story stage: the first stage of every story is one, and the guided tutorial
    // of the side stories points at it.
    StageKit::Button(*screen, 2, "StartEventBtn", story->transform(), {0.0f, -40.0f}, {280.0f, 120.0f}, 4, 44);
    story->SetActive(false);

    // Added last so that it lies over the rest of the slot, at the slot's full size. Unlike the
    // two parts, it is left active.
    GameObject* lock = StageKit::Object(*screen, 2, "LockCover", at, {0.0f, 0.0f}, SlotSize);
    UiKit::Image(lock, StageKit::Dim);
    StageKit::Image(*screen, -1, "LockIcon", lock->transform(), {335.0f, 0.0f}, {110.0f, 110.0f}, engine::Color::white,
                    "Sprites/UI/UI_Lock");
    return slot;
}
