/*
 * Covers two components that show one object out of a list: tabs, each paired with a view, and a
 * plain selector driven by an index. Both are filled while their object is inactive and make their
 * first choice when it is shown. After that a call or a new index moves the choice, and the tests
 * compare the active flags of the whole list, so a view left on beside the new one is noticed.
 */
#include "WidgetTest.h"

#include "Runtime/UI/ActiveSelect.h"
#include "Runtime/UI/TabBarController.h"
#include "engine/ui/EventSystem.h"

#include <vector>

namespace Runtime_UI_OneOfManyViewsTest {

using KesUtil::UI::ActiveSelect;
using KesUtil::UI::TabBarController;

namespace {

using OneOfManyTest = WidgetTest;

// Returns the flags in list order, read from each object itself and not from its parents.
std::vector<bool> Active(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    std::vector<bool> active;
    for (const auto& object : objects)
        active.push_back(object->activeSelf());
    return active;
}

TEST_F(OneOfManyTest, TabsShowTheirDefaultViewThenTheOpenedOne) {
    TabBarController* tabs = nullptr;
    std::vector<int> changes;
    Build("Tabs", [&](engine::GameObject& object) {
        tabs = object.AddComponent<TabBarController>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* tab =
                test_canvas::Rect("Tab" + std::to_string(i), object.transform(), {0, 0}, {10, 10});
            // Buttons and viewers are matched by position, so both lists are filled in the same
            // pass.
            tabs->buttons.emplace_back(tab->AddComponent<engine::Button>());
            tabs->viewers.emplace_back(
                test_canvas::Rect("View" + std::to_string(i), object.transform(), {0, 0}, {10, 10}));
        }
        tabs->defaultIndex = 1;
        // The callback is set before the object is activated, so a call made for the default tab
        // would be recorded as well.
        tabs->OnChangedTab = [&](int index) { changes.push_back(index); };
    });
    EXPECT_EQ(Active(tabs->viewers), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(engine::EventSystem::Current().currentSelectedGameObject(), tabs->buttons[1]->gameObject());
    EXPECT_TRUE(changes.empty()) << "the default tab is no change";

    tabs->OpenTab(2);
    EXPECT_EQ(Active(tabs->viewers), (std::vector<bool>{false, false, true}));
    // Opening a tab from code also moves the event system's selection to that tab's button, as a
    // user's own choice would.
    EXPECT_EQ(engine::EventSystem::Current().currentSelectedGameObject(), tabs->buttons[2]->gameObject());
    EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(OneOfManyTest, ActiveSelectKeepsOneObjectActiveAndWrapsOnIncrease) {
    ActiveSelect* select = nullptr;
    Build("Pages", [&](engine::GameObject& object) {
        select = object.AddComponent<ActiveSelect>();
        for (int i = 0; i < 4; ++i)
            select->enableObjects.emplace_back(
                test_canvas::Rect("Page" + std::to_string(i), object.transform(), {0, 0}, {10, 10}));
    });
    EXPECT_EQ(Active(select->enableObjects), (std::vector<bool>{true, false, false, false}));
    select->SelectedIndex()->SetAsInt(3);
    EXPECT_EQ(Active(select->enableObjects), (std::vector<bool>{false, false, false, true}));
    // The index goes from 3 to 0, since (3 + 1) % 4 = 0, and the next increase counts on normally
    // to 1.
    select->IncreaseIndex();
    EXPECT_EQ(select->SelectedIndex()->AsInt(), 0) << "past the last of four comes the first";
    EXPECT_EQ(Active(select->enableObjects), (std::vector<bool>{true, false, false, false}));
    select->IncreaseIndex();
    EXPECT_EQ(Active(select->enableObjects), (std::vector<bool>{false, true, false, false}));
}

} // namespace

} // namespace Runtime_UI_OneOfManyViewsTest
