/*
 * Steps a NumberChange up and down between limits and checks the value and the formatted text
 * after the steps. The fixture sets limits 1 to 5, a gap of 2 and the format "x{0}" before the
 * object is activated.
 */
#include "WidgetTest.h"

#include "Runtime/UI/NumberChange.h"
#include "engine/ui/Text.h"

#include <vector>

namespace Runtime_UI_NumberChangeTest {

using KesUtil::UI::NumberChange;

namespace {

class NumberChangeTest : public WidgetTest {
protected:
    NumberChangeTest() {
        Build("Stepper", [this](engine::GameObject& object) {
            stepper = object.AddComponent<NumberChange>();
            stepper->minValue = 1;
            stepper->maxValue = 5;
            stepper->gapValue = 2;
            stepper->valueFormat = "x{0}";
            stepper->valueText = test_canvas::Label("Count", object.transform(), {0, 0}, {200, 100}, 40);
        });
    }

    NumberChange* stepper = nullptr;
};

TEST_F(NumberChangeTest, StepsByTheGapWithinTheLimits) {
    EXPECT_EQ(stepper->valueText->text, "x0") << "the initial value is not clamped until the first step";
    struct Case {
        int from;
        bool add;
        std::vector<int> values;
    };
    // A step past a limit stops on it: from 1 up the values are 3, 5 and then 5 instead of 7, and
    // from 5 down 3, 1 and 1. From 0, below the minimum, a step down would give -2 and lands on 1.
    const Case cases[] = {{1, true, {3, 5, 5}}, {5, false, {3, 1, 1}}, {0, false, {1}}};
    for (const Case& c : cases) {
        stepper->Value()->SetAsInt(c.from);
        std::vector<int> values;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            c.add ? stepper->Add() : stepper->Sub();
            values.push_back(stepper->Value()->AsInt());
        }
        EXPECT_EQ(values, c.values) << "from " << c.from;
        // The label must follow the value, so it is compared with the last step of the case.
        EXPECT_EQ(stepper->valueText->text, "x" + std::to_string(c.values.back()));
    }
}

} // namespace

} // namespace Runtime_UI_NumberChangeTest
