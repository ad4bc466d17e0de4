/*
 * Checks that a ModelBinder connects variables and lists to labels, callbacks, sliders and
 * getter/setter pairs, and that ClearBinding cuts those connections while the bound objects live
 * on. Most bindings take a flag that asks for a first call at once, so a view can show the current
 * value before anything changes. DataBinder adds a current data object on top, and binding another
 * one drops the bindings made for the previous one.
 */
#include "Runtime/DB/ModelBinder.h"
#include "Runtime/DB/ColorVariable.h"
#include "Runtime/DB/DataBinder.h"
#include "Runtime/DB/FloatVariable.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/ListContainer.h"
#include "Runtime/DB/Vector2Variable.h"
#include "Runtime/DB/VectorIntVariable.h"
#include "Runtime/DB/VectorVariable.h"
#include "Runtime/DB/VirtualVariable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Runtime_DB_ModelBinderTest {

using namespace KesDB;
using KesUtil::MVCSystem::ModelBinder;

TEST(ModelBinder, LabelFollowsTheVariableUntilClearBinding) {
    // Declared first and therefore destroyed last, after the binder and the variable.
    engine::test::TestWorld world;
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    auto* formatted = engine::GameObject::Create("Formatted")->AddComponent<engine::Text>();
    Variable::IntVariable score(15);
    ModelBinder binder;
    // The final true fills the label during the bind; without it the text would not show 15 before
    // the first change.
    binder.BindModelToController(score, *label, true);
    binder.BindModelToController(score, *formatted, "Score: {0}", true);
    EXPECT_EQ(label->text, "15");
    EXPECT_EQ(formatted->text, "Score: 15");
    score.SetAsInt(16);
    EXPECT_EQ(label->text, "16");
    // One call releases both bindings. The labels keep their last text, 16, and do not follow the
    // change to 17.
    binder.ClearBinding();
    score.SetAsInt(17);
    EXPECT_EQ(label->text, "16");
    EXPECT_EQ(formatted->text, "Score: 16");
    EXPECT_EQ(binder.BindingCount(), 0);
}

// With the first call requested, the callback runs for the three present items in order, then once
// for the added 4. The 5 is added after ClearBinding and is not seen, so the size stays 4.
TEST(ModelBinder, OnAddCallsForPresentItemsThenForEachAdded) {
    Container::ListContainer<Variable::IntVariable> list(std::vector<std::string>{"1", "2", "3"});
    std::vector<int> seen;
    ModelBinder binder;
    binder.BindModelToControllerOnAdd(
        list,
        Container::ListContainer<Variable::IntVariable>::ElementCallback(
            [&seen](const std::shared_ptr<Variable::IntVariable>& item) { seen.push_back(item->AsInt()); }),
        true);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    list.Add(std::make_shared<Variable::IntVariable>(4));
    EXPECT_EQ(seen.size(), 4u);
    binder.ClearBinding();
    list.Add(std::make_shared<Variable::IntVariable>(5));
    EXPECT_EQ(seen.size(), 4u);
}

// Runs the same sequence for five kinds of binding, each with and without the first call: bind,
// change, clear, change again. A case supplies how to bind, how to change the source, and how many
// first calls to expect.
TEST(ModelBinder, TypedBindingsCallOnFirstCallAndEachChangeUntilClearBinding) {
    Variable::Vector2Variable vector2;
    Variable::VectorVariable vector;
    Variable::VectorIntVariable vectorInt;
    Variable::ColorVariable color;
    using IntList = Container::ListContainer<Variable::IntVariable>;
    IntList list(std::vector<std::string>{"1", "2"});
    int calls = 0;
    std::vector<int> indices;
    struct Case {
        const char* name;
        std::function<void(ModelBinder&, bool)> bind;
        std::function<void()> change;
        // One for a single variable; two for the list, whose callback runs once for each of its
        // two elements.
        int firstCalls;
    };
    // The sources are shared by both rounds, so each change derives a new value from the current
    // one: x grows by 1 and the red part flips between 0 and 1. No case then depends on how
    // writing an equal value is treated. The list case stores a new element instead.
    const Case cases[] = {
        {"Vector2",
         [&](ModelBinder& binder, bool first) {
             binder.BindModelToController(
                 vector2, [&](Variable::IVector2VariableReadOnly&) { ++calls; }, first);
         },
         [&] { vector2.SetAsVector(engine::Vector2(vector2.X() + 1, 2)); }, 1},
        {"Vector",
         [&](ModelBinder& binder, bool first) {
             binder.BindModelToController(
                 vector, [&](Variable::VectorVariable&) { ++calls; }, first);
         },
         [&] { vector.SetAsVector(engine::Vector2(vector.AsVector().x + 1, 2)); }, 1},
        {"VectorInt",
         [&](ModelBinder& binder, bool first) {
             binder.BindModelToController(
                 vectorInt, [&](Variable::VectorIntVariable&) { ++calls; }, first);
         },
         [&] {
             vectorInt.SetAsVector({vectorInt.X() + 1, 2});
         },
         1},
        {"Color",
         [&](ModelBinder& binder, bool first) {
             binder.BindModelToController(
                 color, [&](Variable::IColorVariableReadOnly&) { ++calls; }, first);
         },
         [&] { color.SetAsColor(engine::Color(1 - color.R(), 0, 0, 1)); }, 1},
        {"OnChangedElementForAll",
         [&](ModelBinder& binder, bool first) {
             binder.BindModelToControllerOnChangedElementForAll(
                 list,
                 [&](int index, const std::shared_ptr<Variable::IntVariable>&) {
                     ++calls;
                     indices.push_back(index);
                 },
                 first);
         },
         [&] { list.Set(1, std::make_shared<Variable::IntVariable>(7)); }, 2},
    };
    for (const auto& c : cases) {
        for (bool first : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (first ? " with first call" : ""));
            calls = 0;
            // A new binder per round keeps bindings of an earlier case out of the count.
            ModelBinder binder;
            c.bind(binder, first);
            const int initial = first ? c.firstCalls : 0;
            EXPECT_EQ(calls, initial);
            c.change();
            EXPECT_EQ(calls, initial + 1);
            binder.ClearBinding();
            // Changes the source once more after the clear; a binding left behind would raise the
            // count above initial + 1.
            c.change();
            EXPECT_EQ(calls, initial + 1);
        }
    }
    // The round without first call gives 1 from Set(1). The round with it gives 0 and 1 for the
    // present elements, then 1 from Set(1). The changes made after ClearBinding add nothing.
    EXPECT_EQ(indices, (std::vector<int>{1, 0, 1, 1}));
}

// Moving the slider passes its value through the formatter before it reaches the variable: 2.6 is
// rounded and stored as 3. When the formatter throws, the exception does not leave SetValue and
// the variable keeps 0.
TEST(ModelBinder, SliderWritesTheFormattedValue) {
    engine::test::TestWorld world;
    auto* slider = engine::GameObject::Create("Slider")->AddComponent<engine::Slider>();
    slider->SetMaxValue(10.0f);
    struct Case {
        std::function<float(float)> formatter;
        float expected;
    };
    const Case cases[] = {
        {[](float value) { return static_cast<float>(engine::Mathf::RoundToInt(value)); }, 3.0f},
        {[](float) -> float { throw std::runtime_error("refused"); }, 0.0f},
    };
    for (const auto& c : cases) {
        Variable::FloatVariable variable;
        ModelBinder binder;
        // The slider is shared by both cases and still stands at 2.6 after the first. Setting it
        // back makes the next SetValue a real change, and doing so without notification keeps it
        // out of the result.
        slider->SetValueWithoutNotify(0.0f);
        binder.BindController(*slider, variable, false, c.formatter);
        slider->SetValue(2.6f);
        EXPECT_FLOAT_EQ(variable.AsFloat(), c.expected);
        // The slider outlives the variable of this round, so the binding is released while the
        // variable still exists.
        binder.ClearBinding();
    }
}

// The variable starts without a getter or setter and has no value of its own here: BindTwoway
// installs both, so reads return stored and SetAsInt(9) writes it. ClearBinding empties both
// functions again, which ends the references to the local.
TEST(ModelBinder, TwowayBindingIsRemovedByClearBinding) {
    Variable::VirtualIntVariable variable(nullptr, nullptr);
    int stored = 5;
    ModelBinder binder;
    binder.BindTwoway(
        variable, [&stored] { return stored; }, [&stored](int value) { stored = value; });
    EXPECT_EQ(variable.AsInt(), 5);
    variable.SetAsInt(9);
    EXPECT_EQ(stored, 9);
    binder.ClearBinding();
    EXPECT_FALSE(variable.Getter);
    EXPECT_FALSE(variable.Setter);
}

// Binding second releases the callback attached to first, although it was added through
// BindModelToController and not by Bind itself. Changing first afterwards is therefore not
// reported, and Data returns the very pointer passed in last.
TEST(DataBinder, BindingASecondObjectClearsTheFirstsBindings) {
    KesUtil::MVCSystem::DataBinder<Variable::IntVariable> binder;
    auto first = std::make_shared<Variable::IntVariable>(1);
    binder.Bind(first);
    int calls = 0;
    binder.BindModelToController(
        *first, [&calls] { ++calls; }, false);
    auto second = std::make_shared<Variable::IntVariable>(2);
    binder.Bind(second);
    first->SetAsInt(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(binder.Data(), second);
}

} // namespace Runtime_DB_ModelBinderTest
