/*
 * Checks that a ToggleSwitch keeps its value, its change event and its looks together. The Switch
 * helper wires a button, two heads and two background colours, and makes the button's click call
 * ToggleValue. A click therefore goes from the button to the toggle, which raises the event and
 * updates the picture, while the fixture records the raised values in events.
 */
#include "WidgetTest.h"

#include "Runtime/UI/ToggleSwitch.h"

#include <vector>

namespace Runtime_UI_ToggleSwitchTest {

using engine::Color;
using KesUtil::UI::ToggleSwitch;

namespace {

class ToggleSwitchTest : public WidgetTest {
protected:
    ToggleSwitch* Switch(bool initial) {
        Build("Switch", [&](engine::GameObject& object) {
            auto* button = object.AddComponent<engine::Button>();
            button->targetGraphic = object.AddComponent<engine::Image>();
            toggle = object.AddComponent<ToggleSwitch>();
            toggle->button = button;
            toggle->onHead = test_canvas::Rect("OnHead", object.transform(), {60, 0}, {60, 60});
            toggle->offHead = test_canvas::Rect("OffHead", object.transform(), {-60, 0}, {60, 60});
            toggle->backgroundColorOn = On;
            toggle->backgroundColorOff = Off;
            toggle->value = initial;
            // The listener is added before activation because the switch raises its initial value
            // when it is shown, which makes the first entry of events the initial state.
            toggle->OnChagnedValue.AddListener([this](bool value) { events.push_back(value); });
            button->onClick.AddListener([this] { toggle->ToggleValue(); });
        });
        return toggle;
    }

    // Colour and both heads have to agree, so a switch updated only in part counts as neither on
    // nor off.
    bool ShowsOn() const {
        return toggle->button->targetGraphic->color == On && toggle->onHead->activeSelf() &&
               !toggle->offHead->activeSelf();
    }
    bool ShowsOff() const {
        return toggle->button->targetGraphic->color == Off && !toggle->onHead->activeSelf() &&
               toggle->offHead->activeSelf();
    }

    static constexpr Color On{0.2f, 0.8f, 0.3f, 1};
    static constexpr Color Off{0.5f, 0.5f, 0.5f, 1};
    ToggleSwitch* toggle = nullptr;
    std::vector<bool> events;
};

TEST_F(ToggleSwitchTest, TheInitialStateIsRaisedOnceAndShown) {
    Switch(true);
    EXPECT_EQ(events, std::vector<bool>{true});
    EXPECT_TRUE(ShowsOn());
}

TEST_F(ToggleSwitchTest, ToggleOnASwitchThatIsOnRaisesFalseAndShowsOff) {
    Switch(true);
    world.Click("Switch");
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_FALSE(toggle->Value());
    EXPECT_TRUE(ShowsOff());
}

TEST_F(ToggleSwitchTest, AListenerThatSetsTheStateAgainDecidesWhatIsShown) {
    Switch(false);
    // This listener runs inside SetValue(true) and sets the value back to false. What is shown
    // must therefore match the value after the listeners have run, not the argument of SetValue.
    toggle->OnChagnedValue.AddListener([this](bool value) {
        if (value) toggle->SetValueWithoutNotify(false);
    });
    toggle->SetValue(true);
    EXPECT_FALSE(toggle->Value());
    EXPECT_TRUE(ShowsOff());
    toggle->SetValueWithoutNotify(true);
    EXPECT_TRUE(ShowsOn());
    EXPECT_EQ(events, (std::vector<bool>{false, true})) << "no event without notify";
}

TEST_F(ToggleSwitchTest, ClickListenersAreTheButtonsNotTheChangeEvents) {
    Switch(false);
    int clicks = 0;
    // The returned id is the only handle for removing this one listener. After that the second
    // click still toggles the switch but is not counted.
    const int id = toggle->AddListener([&] { ++clicks; });
    world.Click("Switch");
    toggle->RemoveListener(id);
    world.Click("Switch");
    EXPECT_EQ(clicks, 1);
    // This also removes the listener that calls ToggleValue, so the third click changes nothing
    // and events ends with the second click's false.
    toggle->RemoveAllListeners();
    world.Click("Switch");
    EXPECT_EQ(events, (std::vector<bool>{false, true, false})) << "the scene's toggle went with all listeners";
}

} // namespace

} // namespace Runtime_UI_ToggleSwitchTest
