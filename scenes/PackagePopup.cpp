/*
 * Builds the package shop screen with its tabs, and the first reward popup. The tab screens come
 * from the table PackageTabPopup::Tabs: one row gives the name, package count, rewards and text
 * indexes, and one of two fixed layouts gives the positions. Every tab is built at once into the
 * same content area, and the screen keeps a reference to each. Buttons, texts and reward slots are
 * found later by index, so the order of building matters.
 */
#include "popups/package/PackagePopup.h"

#include "engine/ui/ToggleGroup.h"
#include "popups/package/FirstRewardPopup.h"
#include "popups/package/PackageTabPopup.h"
#include "popups/shop/RewardSlot.h"
#include "scenes/MainScene/MainSceneKit.h"
#include "scenes/ShopScreens.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"

#include <array>
#include <string>

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

using Tab = PackageTabPopup::Tab;

const engine::Color Row{0.16f, 0.18f, 0.26f, 1.0f};

// Below the back button and the tabs, the tab screens fill the rest of the screen.
constexpr Vector2 ContentSize{1080.0f, 1620.0f};
// With a height of 1620 the content runs from y -950 to 670, leaving 15 below the tabs, whose
// lower edge is at 685.
constexpr float ContentY = -140.0f;
// Measured from the content's centre: 810 - 70 gives 740 for the title, and the caption follows at
// 678.
constexpr float HeaderY = ContentSize.y / 2.0f - 70.0f;
constexpr float CaptionY = HeaderY - 62.0f;
constexpr float RowWidth = 1000.0f;

// How a tab lays out its packages: one row each, its slots from the left and its buy button at the
// right.
struct Layout {
    float firstRowY;
    float rowStep;
    float rowHeight;
    Vector2 slot;
    float slotStep;
    float firstSlotX;
    Vector2 button;
    float buttonX;
};
// Slots stand at -395, -195, 5 and 205. The fourth ends at 295 and the button begins at 320, so a
// row holds at most four rewards.
constexpr Layout BeginnerLayout{490.0f, 340.0f, 320.0f, {180.0f, 210.0f}, 200.0f, -395.0f, {170.0f, 120.0f}, 405.0f};
// Slots stand at -380, -190 and 0, the third ending at 90. A fourth would reach 280 and run into
// the button, which begins at 180, so this layout holds three.
constexpr Layout DailyLayout{517.0f, 235.0f, 225.0f, {180.0f, 210.0f}, 190.0f, -380.0f, {300.0f, 120.0f}, 330.0f};

// One tab screen of its row: the title and caption, a row per package, the beginner tab's
// "AllBtn".
PackageTabPopup* BuildTab(const Tab& row, int index, Transform* parent) {
    GameObject* panel = nullptr;
    auto* tab = StageKit::ScreenRoot<PackageTabPopup>(row.name, parent, panel, StageKit::Box);
    tab->tab = index;
    tab->pakageType = row.pkind;
    tab->grayscale = StageKit::Grayscale();
    Transform* at = panel->transform();
    StageKit::Text(*tab, row.texts[0].textBox, "Title", at, {0.0f, HeaderY}, {960.0f, 84.0f}, 52);
    // allButton picks the layout and also the use of texts[1]: it is the caption line without the
    // button and the button's own caption with it.
    const Layout& layout = row.allButton ? BeginnerLayout : DailyLayout;
    if (!row.allButton)
        StageKit::Text(*tab, row.texts[1].textBox, "Caption", at, {0.0f, CaptionY}, {960.0f, 56.0f}, 32);
    for (int package = 0; package < row.packages; ++package) {
        const float y = layout.firstRowY - layout.rowStep * static_cast<float>(package);
        GameObject* card =
            UiKit::Rect("Package" + std::to_string(package), at, {0.0f, y}, {RowWidth, layout.rowHeight});
        UiKit::Image(card, Row);
        for (int reward = 0; reward < row.rewardsPerPackage; ++reward) {
            const Vector2 position{layout.firstSlotX + layout.slotStep * static_cast<float>(reward), 0.0f};
            GameObject* slot = PlaceRewardSlot(card->transform(), position, layout.slot);
            // The list is flat, package by package: reward r of package p is at p *
            // rewardsPerPackage + r. With three rewards each, package 2, reward 1 is entry 7.
            tab->itemSlots.emplace_back(slot->GetComponent<RewardSlot>());
        }
        // The button index equals the package number, and the label index counts up from
        // firstBuyLabel, so those texts must be consecutive.
        StageKit::Button(*tab, package, "BuyBtn" + std::to_string(package), card->transform(), {layout.buttonX, 0.0f},
                         layout.button, row.firstBuyLabel + package, 40);
    }
    if (row.allButton) {
        // One step below the last row and 20 further down; three packages would give 490 - 1020 -
        // 20 = -550. The button's index, row.packages, follows the last buy button.
        const float y = layout.firstRowY - layout.rowStep * static_cast<float>(row.packages) - 20.0f;
        StageKit::Button(*tab, row.packages, "AllBtn", at, {0.0f, y}, {560.0f, 130.0f}, row.texts[1].textBox, 44);
    }
    return tab;
}

} // namespace

GameObject* BuildPackagePopup(Transform* parent) {
    GameObject* panel = nullptr;
    auto* screen = StageKit::ScreenRoot<PackagePopup>("PackagePopup", parent, panel);
    Transform* at = panel->transform();
    StageKit::Button(*screen, 0, "BackBtn", at, {-370.0f, 870.0f}, {300.0f, 110.0f}, 0);

    GameObject* tabs = UiKit::Rect("Tabs", at, {0.0f, 740.0f}, {1040.0f, 110.0f});
    // The group keeps at most one tab switched on at a time.
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    for (int index = 0; index < PackagePopup::TabCount; ++index) {
        engine::Toggle* toggle =
            MainSceneKit::Switch("Tab" + std::to_string(index), tabs->transform(),
                                 {-347.0f + 347.0f * static_cast<float>(index), 0.0f}, {336.0f, 110.0f}, false);
        toggle->SetGroup(group);
        // Text 0 belongs to the back button, so tab labels start at 1.
        StageKit::Text(*screen, 1 + index, "Label", toggle->transform(), {0.0f, 0.0f}, {320.0f, 90.0f}, 36)
            ->raycastTarget = false;
        screen->toggles.emplace_back(toggle);
    }

    GameObject* content = UiKit::Rect("TabContent", at, {0.0f, ContentY}, ContentSize);
    // The same index selects the table row and is stored in the tab, so the order of Tabs must
    // match the Beginner, Daily and Weekly values.
    const auto tab = [&](int index) {
        return engine::Ref<PackageTabPopup>(
            BuildTab(PackageTabPopup::Tabs[static_cast<std::size_t>(index)], index, content->transform()));
    };
    screen->firstPackagePopup = tab(PackageTabPopup::Beginner);
    screen->dailyPackagePopup = tab(PackageTabPopup::Daily);
    screen->weeklyPackagePopup = tab(PackageTabPopup::Weekly);
    return screen->gameObject();
}

GameObject* BuildFirstRewardPopup(Transform* parent) {
    GameObject* root = UiKit::Fill("FirstRewardPopup", parent);
    auto* screen = root->AddComponent<FirstRewardPopup>();
    // The component stays on the root, and popuppanel points at the dialog beneath it.
    GameObject* dialog = MainSceneKit::Dialog("FirstRewardPopupPanel", root->transform(), {900.0f, 700.0f});
    screen->popuppanel = dialog;
    Transform* box = MainSceneKit::BoxOf(dialog);
    StageKit::Text(*screen, 0, "Title", box, {0.0f, 250.0f}, {820.0f, 100.0f}, 56);
    StageKit::Button(*screen, 0, "CloseBtn", box, {-200.0f, -240.0f}, {360.0f, 120.0f}, 1);
    StageKit::Button(*screen, 1, "GoToShopBtn", box, {200.0f, -240.0f}, {360.0f, 120.0f}, 2);
    return root;
}
