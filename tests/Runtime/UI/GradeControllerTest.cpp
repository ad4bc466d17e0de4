/*
 * Drives a GradeController over eight plain mark objects and compares its grade, lives and perfect
 * flag with the marks that are switched on. The fixture fills the three mark lists before the
 * controller's object is activated, and each test then calls Setup to start a round. The list
 * given to Setup holds the lives of each grade from 1 up, so {3, 2, 1} means three lives at grade
 * 1 and one at grade 3. Using up the last life lowers the grade, except at grade 1, and either way
 * the lives are refilled.
 */
#include "WidgetTest.h"

#include "Runtime/UI/GradeController.h"

#include <string>
#include <vector>

namespace Runtime_UI_GradeControllerTest {

using KesUtil::UI::GradeController;
using MarkType = GradeController::MarkType;

namespace {

class GradeControllerTest : public WidgetTest {
protected:
    GradeControllerTest() {
        Build("Grades", [this](engine::GameObject& object) {
            grades = object.AddComponent<GradeController>();
            // The number in a mark's name is its position in its list, and the effector test
            // depends on that when it expects names such as "Grade2".
            const auto marks = [&](const std::string& prefix, int count, auto& list) {
                for (int i = 0; i < count; ++i)
                    list.emplace_back(
                        test_canvas::Rect(prefix + std::to_string(i), object.transform(), {0, 0}, {10, 10}));
            };
            marks("Grade", 3, grades->gradeObjects);
            marks("Life", 3, grades->gradeLifeObjects);
            marks("Perfect", 2, grades->perfactObjects);
        });
    }

    // The marks on, as "grade marks / life marks / perfect marks".
    std::string Marks() const {
        // Counts each mark's own active flag, so the state of the parent object has no effect on
        // the result.
        const auto count = [](const std::vector<engine::Ref<engine::GameObject>>& list) {
            int on = 0;
            for (const auto& mark : list)
                on += mark->activeSelf() ? 1 : 0;
            return std::to_string(on);
        };
        return count(grades->gradeObjects) + "/" + count(grades->gradeLifeObjects) + "/" +
               count(grades->perfactObjects);
    }

    GradeController* grades = nullptr;
};

TEST_F(GradeControllerTest, LosingTheLastLifeDropsAGradeAndRefillsIt) {
    grades->Setup({3, 2, 1});
    EXPECT_EQ(grades->Grade().AsInt(), 3);
    EXPECT_EQ(grades->GradeLife().AsInt(), 1);
    EXPECT_TRUE(grades->IsPerfact());
    EXPECT_EQ(Marks(), "3/1/2");

    // Grade 3 has a single life, so one call uses it up: the grade falls to 2, the lives refill to
    // 2 and both perfect marks go off.
    grades->DecreaseGradeLife();
    EXPECT_EQ(grades->Grade().AsInt(), 2);
    EXPECT_EQ(grades->GradeLife().AsInt(), 2);
    EXPECT_FALSE(grades->IsPerfact());
    EXPECT_EQ(Marks(), "2/2/0");

    grades->DecreaseGradeLife();
    EXPECT_EQ(Marks(), "2/1/0") << "a life left keeps the grade";
}

TEST_F(GradeControllerTest, TheGradeStaysWithinItsRange) {
    struct Case {
        const char* what;
        int initialGrade;
        bool increase;
        int grade, lives;
    };
    const Case cases[] = {
        {"the last life of grade 1 keeps grade 1 and refills it", 1, false, 1, 3},
        {"a raise at the highest grade keeps it and refills it", 3, true, 3, 1},
        {"a raise from the middle refills the new grade", 2, true, 3, 1},
    };
    for (const Case& c : cases) {
        grades->Setup({3, 2, 1}, nullptr, c.initialGrade);
        if (c.increase) {
            grades->IncreaseGrade();
        } else {
            // The number of calls is fixed before the loop. The last call at grade 1 refills the
            // lives to 3, so a condition that read GradeLife() again would never reach 0.
            for (int life = grades->GradeLife().AsInt(); life > 0; --life)
                grades->DecreaseGradeLife();
        }
        EXPECT_EQ(grades->Grade().AsInt(), c.grade) << c.what;
        EXPECT_EQ(grades->GradeLife().AsInt(), c.lives) << c.what;
    }
}

TEST_F(GradeControllerTest, TheEffectorIsCalledForEveryMarkAtSetupThenOnlyForChanges) {
    std::vector<std::string> calls;
    grades->Setup({3, 2, 1}, [&](MarkType type, engine::GameObject* mark, bool on, bool initial) {
        calls.push_back(mark->name + (on ? " on" : " off") + (initial ? " initial" : ""));
        mark->SetActive(on);
        EXPECT_EQ(type == MarkType::Perfact, mark->name.starts_with("Perfect"));
    });
    EXPECT_EQ(calls.size(), 8u) << "every mark, in the wanted state or not";
    calls.clear();
    // The order matters here: the life runs out first, then the perfect marks and the third grade
    // mark go off, and only then do the two lives of grade 2 come on.
    grades->DecreaseGradeLife();
    EXPECT_EQ(calls, (std::vector<std::string>{"Life0 off", "Perfect0 off", "Perfect1 off", "Grade2 off", "Life0 on",
                                               "Life1 on"}));
}

TEST_F(GradeControllerTest, AnotherSetupReplacesTheLivesAndKeepsOneListener) {
    grades->Setup({3, 2, 1});
    grades->Setup({1, 1}, nullptr, 1);
    int changes = 0;
    grades->GradeLife().Subscribe([&](auto&) { ++changes; }, false);
    // Both grades have one life, so the refill writes 1 over 1 and must still notify. A listener
    // left over from the first Setup would refill again and raise the count to 2.
    grades->IncreaseGrade();
    EXPECT_EQ(grades->Grade().AsInt(), 2);
    EXPECT_EQ(changes, 1) << "the grade change refilled the lives once";
    EXPECT_TRUE(grades->IsPerfact());
}

} // namespace

} // namespace Runtime_UI_GradeControllerTest
