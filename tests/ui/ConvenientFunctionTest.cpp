/*
 * Registers callbacks for the Return key and presses it through scripted input, checking which
 * callback runs as entries are added and removed. The calls are collected in a vector, so both
 * their order and their number can be compared.
 */
#include "UiTest.h"

#include "engine/input/Input.h"
#include "ui/ConvenientFunction.h"

namespace ui_ConvenientFunctionTest {

namespace {

TEST(ConvenientFunctionTest, ReturnCallsTheNewestCallbackOnEveryPress) {
    engine::test::TestWorld world;
    auto& keys = ConvenientFunction::Instance();
    std::vector<std::string> calls;
    auto older = std::make_shared<const CallBack::CallBackVoid>([&] { calls.push_back("older"); });
    auto newer = std::make_shared<const CallBack::CallBackVoid>([&] { calls.push_back("newer"); });
    keys.AddEnterButtonFunc(older);
    keys.AddEnterButtonFunc(newer);
    // Adding a listed callback again neither lengthens the list nor makes it the newest: the
    // presses below still reach the other one.
    keys.AddEnterButtonFunc(older);
    EXPECT_EQ(keys.enterFunctionsCount(), 2) << "listed once";
    // Key down and key up get a step each, so the next press counts as a new one.
    const auto press = [&] {
        engine::Input::script()->KeyDown(engine::KeyCode::Return);
        world.Step();
        engine::Input::script()->KeyUp(engine::KeyCode::Return);
        world.Step();
    };
    press();
    press();
    EXPECT_EQ(calls, (std::vector<std::string>{"newer", "newer"}));
    keys.DelLastEnterButtonFunc(older);
    press();
    EXPECT_EQ(calls.back(), "newer");
    // Without an argument the last entry goes. The second call meets an empty list, and the press
    // after it adds no fourth call.
    keys.DelLastEnterButtonFunc();
    keys.DelLastEnterButtonFunc();
    press();
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(keys.enterFunctionsCount(), 0);
    EXPECT_EQ(keys.gameObject()->scene().name(), "DontDestroyOnLoad");
}

} // namespace

} // namespace ui_ConvenientFunctionTest
