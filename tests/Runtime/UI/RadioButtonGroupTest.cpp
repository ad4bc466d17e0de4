/*
 * Checks that a RadioButtonGroup keeps its check buttons and its selected index in step, whichever
 * side changes first. The fixture makes three choices, each with a button, a check component and a
 * mark shown while the choice is on, and hands them to the group before it is activated. A click
 * or a check turned on from code moves the index, and an index set from code switches the checks.
 */
#include "WidgetTest.h"

#include "Runtime/UI/CheckButtonWithChangeActive.h"
#include "Runtime/UI/RadioButtonGroup.h"

#include <vector>

namespace Runtime_UI_RadioButtonGroupTest {

using KesUtil::UI::CheckButtonWithChangeActive;
using KesUtil::UI::RadioButtonGroup;

namespace {

class RadioButtonGroupTest : public WidgetTest {
protected:
    RadioButtonGroupTest() {
        Build("Group", [this](engine::GameObject& object) {
            group = object.AddComponent<RadioButtonGroup>();
            for (int i = 0; i < 3; ++i) {
                // The centres lie 350 apart and each choice is 300 wide, which leaves gaps of 50,
                // so a click at one choice cannot hit its neighbour.
                engine::GameObject* choice = test_canvas::Rect("Choice" + std::to_string(i), object.transform(),
                                                               {-350.0f + 350 * i, 0}, {300, 150});
                auto* button = choice->AddComponent<engine::Button>();
                button->targetGraphic = choice->AddComponent<engine::Image>();
                auto* check = choice->AddComponent<CheckButtonWithChangeActive>();
                check->targetButton = button;
                check->enableAtOnObjects.emplace_back(test_canvas::Rect("Mark", choice->transform(), {0, 0}, {40, 40}));
                // checks and group->checkButtons are filled in the same order, so position i in
                // States() is also index i of the group.
                checks.push_back(check);
                group->checkButtons.emplace_back(choice);
            }
        });
    }

    std::vector<bool> States() const {
        std::vector<bool> states;
        for (const CheckButtonWithChangeActive* check : checks)
            states.push_back(check->IsSelect()->AsBool());
        return states;
    }

    RadioButtonGroup* group = nullptr;
    std::vector<CheckButtonWithChangeActive*> checks;
};

TEST_F(RadioButtonGroupTest, TheFirstButtonIsOnFromTheStart) {
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(checks[0]->enableAtOnObjects[0]->activeSelf());
    EXPECT_EQ(group->SelectedButtonIndex()->AsInt(), 0);
}

TEST_F(RadioButtonGroupTest, AClickSelectsAndAnIndexFromCodeDoesTheSame) {
    std::vector<int> indexes;
    group->SelectedButtonIndex()->Subscribe([&](auto& index) { indexes.push_back(index.AsInt()); }, false);
    world.Click("Choice2");
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(group->SelectedButtonIndex()->AsInt(), 2);
    world.Click("Choice2");
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true})) << "a click on the selected one does nothing";

    group->SelectedButtonIndex()->SetAsInt(0);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(checks[2]->enableAtOnObjects[0]->activeSelf());
    // Only the last notification is compared, so the test does not fix how many are sent on the
    // way.
    EXPECT_EQ(indexes.back(), 0);
}

TEST_F(RadioButtonGroupTest, TurningTheSelectedOneOffFromCodeLeavesTheOthersAlone) {
    // Turning a check off does not choose another one: no choice is on, yet the index stays at 0.
    // It moves again when a check is turned on.
    checks[0]->IsSelect()->SetAsBool(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(group->SelectedButtonIndex()->AsInt(), 0);
    checks[1]->IsSelect()->SetAsBool(true);
    EXPECT_EQ(group->SelectedButtonIndex()->AsInt(), 1);
}

TEST_F(RadioButtonGroupTest, AnIndexOutsideTheButtonsIsRefused) {
    // Valid indexes run from 0 to 2. The exception must come before any check is switched, since
    // the first choice has to be on still.
    EXPECT_THROW(group->SelectedButtonIndex()->SetAsInt(3), std::out_of_range);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
}

} // namespace

} // namespace Runtime_UI_RadioButtonGroupTest
