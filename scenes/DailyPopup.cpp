/*
 * Builds the quest window and the row its lists are made of. BuildDailyPopup makes the dialog
 * first, then both lists, and the tabs after them, because Tab stores its badge in a list that
 * must already exist. Both lists keep BuildQuestSlot as a function pointer, so rows can be made
 * later, when the quests are known. Texts, buttons and pictures are stored under index numbers,
 * which must agree with the ones the components read.
 */
#include "popups/quest/DailyPopup.h"

#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ToggleGroup.h"
#include "popups/quest/QuestSlot.h"
#include "scenes/MainScene/MainSceneKit.h"
#include "scenes/QuestScreens.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"

#include <array>
#include <string>

using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr Vector2 BoxSize{1000.0f, 1640.0f};
// A row is 20 narrower than the list, which leaves 10 on either side when it is centred.
constexpr Vector2 RowSize{940.0f, 200.0f};
constexpr Vector2 ListSize{960.0f, 1140.0f};
// With centred anchors the list panel reaches from 550 down to -590. That keeps it clear of the
// tab strip, which ends at 565, and of the collect button, whose top edge is at -660.
constexpr float ListY = -20.0f;

const engine::Color BarBack{0.08f, 0.09f, 0.13f, 1.0f};
const engine::Color BarFill{0.35f, 0.75f, 0.45f, 1.0f};
const engine::Color Soft{0.75f, 0.78f, 0.86f, 1.0f};

std::shared_ptr<engine::Sprite> QuestPicture(const std::string& name) {
    return engine::Resources::Load<engine::Sprite>("Sprites/Quest/" + name);
}

// A list of the window: its component on an empty rectangle beside the dialog, so it starts with
// the lobby, and its panel (heading, time text, rows) inside the dialog's box.
template <class List> List* BuildList(const std::string& name, Transform* root, Transform* box, bool timeText) {
    GameObject* object = UiKit::Fill(name, root);
    auto* list = object->AddComponent<List>();
    GameObject* panel = UiKit::Rect(name + "Panel", box, {0.0f, ListY}, ListSize);
    list->popuppanel = panel;
    Transform* at = panel->transform();
    StageKit::Text(*list, 0, "Heading", at, {-230.0f, 535.0f}, {460.0f, 60.0f}, 36, TextAnchor::MiddleLeft);
    // A list built without the time text gets nothing at text index 1, so its component must not
    // count on that entry.
    if (timeText)
        StageKit::Text(*list, 1, "RemainingTime", at, {230.0f, 535.0f}, {460.0f, 60.0f}, 30, TextAnchor::MiddleRight,
                       Soft);
    // The scroll area spans 500 to -570 inside the panel: it begins just under the heading, whose
    // lower edge is 505, and ends flush with the panel's bottom.
    StageKit::Scroll(*list, "Rows", at, {0.0f, -35.0f}, {ListSize.x, 1070.0f});
    // The cast names the exact signature, so the choice stays unambiguous if BuildQuestSlot has
    // overloads.
    list->slotpre = static_cast<GameObject* (*)(Transform*)>(BuildQuestSlot);
    // The state number is both the index in pics and the number in the picture's name, so state 2
    // shows UI_QuestBtn_2.
    for (int state = 0; state < 3; ++state)
        StageKit::Put(list->pics, state, QuestPicture("UI_QuestBtn_" + std::to_string(state)));
    panel->SetActive(false);
    return list;
}

// Creates one tab and spreads its parts over two owners: the label goes to the window under the
// given text index, the badge to the list as its notice 0. The toggle is appended to
// window.toggles, so the order of the calls decides its index there; starting from an empty list,
// the daily tab becomes 0 and the achievements 1.
void Tab(DailyPopup& window, QuestListPopup& list, const char* name, int label, float x, bool on, Transform* tabs,
         engine::ToggleGroup* group) {
    engine::Toggle* tab = MainSceneKit::Switch(name, tabs, {x, 0.0f}, {470.0f, 110.0f}, on);
    tab->SetGroup(group);
    StageKit::Text(window, label, "Label", tab->transform(), {0.0f, 0.0f}, {440.0f, 90.0f}, 40);
    StageKit::Put(list.noticeObject, 0, engine::Ref<GameObject>(MainSceneKit::Badge("Badge", tab->transform())));
    window.toggles.emplace_back(tab);
}

} // namespace

// The row has three columns. The texts and the bar span x -450 to 60, the two rewards follow at
// 130 and 220, and the button covers 267 to 457, which stays inside the row's half width of 470.
GameObject* BuildQuestSlot(Transform* parent) {
    GameObject* root = StageKit::SlotRoot("QuestSlot", parent, RowSize);
    auto* slot = root->AddComponent<QuestSlot>();
    Transform* at = root->transform();
    StageKit::Text(*slot, QuestSlot::NameText, "Name", at, {-195.0f, 52.0f}, {510.0f, 60.0f}, 34, TextAnchor::MiddleLeft);
    // The back has the same rectangle as the bar and is made first, so it shows through where the
    // bar is not filled.
    StageKit::Image(*slot, -1, "BarBack", at, {-195.0f, -14.0f}, {510.0f, 40.0f}, BarBack);
    engine::Image* bar = StageKit::Image(*slot, QuestSlot::ProgressBar, "Bar", at, {-195.0f, -14.0f}, {510.0f, 40.0f},
                                         BarFill);
    // A filled image is cut off by its fill amount, so progress can be shown without resizing the
    // rectangle.
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    StageKit::Text(*slot, QuestSlot::ProgressText, "Progress", at, {-195.0f, -14.0f}, {510.0f, 40.0f}, 28);
    StageKit::Text(*slot, QuestSlot::EmptyText, "Note", at, {-195.0f, -66.0f}, {510.0f, 36.0f}, 22,
                   TextAnchor::MiddleLeft, Soft);
    for (int reward = 0; reward < 2; ++reward) {
        // Reward 0 sits at x 130 and reward 1 at 220; the 76 wide icons leave 14 between them.
        const float x = 130.0f + 90.0f * static_cast<float>(reward);
        // Adding the reward number to the first index works as long as both icon indices, and
        // likewise both count indices, follow one another.
        StageKit::Image(*slot, QuestSlot::FirstRewardIcon + reward, "RewardIcon", at, {x, 22.0f}, {76.0f, 76.0f})
            ->preserveAspect = true;
        StageKit::Text(*slot, QuestSlot::FirstRewardText + reward, "RewardCount", at, {x, -46.0f}, {88.0f, 40.0f}, 26,
                       TextAnchor::MiddleCenter, {1.0f, 0.85f, 0.4f, 1.0f});
    }
    engine::Button* button = StageKit::Button(*slot, QuestSlot::RewardButton, "RewardBtn", at, {362.0f, 0.0f},
                                              {190.0f, 110.0f}, QuestSlot::ButtonText, 30);
    button->GetComponent<engine::Image>()->color = engine::Color::white;
    return root;
}

GameObject* BuildDailyPopup(Transform* parent) {
    GameObject* root = UiKit::Fill("DailyPopup", parent);
    auto* window = root->AddComponent<DailyPopup>();
    GameObject* dialog = MainSceneKit::Dialog("DailyPopupPanel", root->transform(), BoxSize);
    // The window switches the dialog and not the root, so its own component and the two list
    // objects stay active while the dialog is hidden.
    window->popuppanel = dialog;
    Transform* box = MainSceneKit::BoxOf(dialog);

    engine::Text* title =
        StageKit::Text(*window, DailyPopup::TitleText, "Title", box, {0.0f, 740.0f}, {700.0f, 90.0f}, 56);
    // This badge belongs to the window, whereas the badges on the tabs belong to the lists.
    StageKit::Put(window->noticeObject, 1,
                  engine::Ref<GameObject>(MainSceneKit::Badge("Badge", title->transform())));
    MainSceneKit::IconButton(window, 0, "DoneBtn", box, {430.0f, 740.0f}, {100.0f, 100.0f}, "UI_Close");

    auto* dayQuests = BuildList<DayQuestPopup>("DayQuestPopup", root->transform(), box, true);
    auto* achievements = BuildList<AchieveMentPopup>("AchieveMentPopup", root->transform(), box, false);
    window->dayQuestPopup = dayQuests;
    window->achieveMentPopup = achievements;

    GameObject* tabs = UiKit::Rect("Tabs", box, {0.0f, 620.0f}, {960.0f, 110.0f});
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    // The window opens on the daily tab.
    Tab(*window, *dayQuests, "DayQuest", DailyPopup::DayQuestText, -240.0f, true, tabs->transform(), group);
    Tab(*window, *achievements, "AchieveMent", DailyPopup::AchievementText, 240.0f, false, tabs->transform(), group);

    engine::Button* all = StageKit::Button(*window, DailyPopup::AllRewardButton, "AllRewardBtn", box,
                                           {0.0f, -720.0f}, {480.0f, 120.0f}, DailyPopup::GetAllText, 44);
    all->GetComponent<engine::Image>()->color = engine::Color::white;
    // Both looks of the collect button are loaded in advance under their own indices; none is put
    // on the button here.
    StageKit::Put(window->pics, DailyPopup::AllRewardUsable, QuestPicture("UI_GetAll_0"));
    StageKit::Put(window->pics, DailyPopup::AllRewardUnusable, QuestPicture("UI_GetAll_1"));
    return root;
}
