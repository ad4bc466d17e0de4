/*
 * Builds toggles, alone or in a group, whose listeners write to one shared list of notes, so a
 * test can check both who was notified and in what order. Toggles are changed by simulated taps
 * and by direct writes, and the two follow different rules: a group may refuse a tap that would
 * leave no member on, but it obeys a write that does. The state is set silently while a toggle is
 * built, so the notes hold only what the test itself caused.
 */
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include "UiScene.h"

#include <gtest/gtest.h>

namespace engine::engine_ui_ToggleTest {
namespace {

using Notes = std::vector<std::string>;

struct ToggleScene : test::UiScene {
    // The listener is added last, after the state and the group are set, so that building a toggle
    // leaves no note. It captures the scene's address, so the scene must stay where it is.
    Toggle* MakeToggle(const std::string& name, Vector2 centre, bool on, ToggleGroup* group = nullptr) {
        GameObject* o = Rect(name, centre, {200, 100});
        o->AddComponent<Image>();
        auto* toggle = o->AddComponent<Toggle>();
        toggle->SetIsOnWithoutNotify(on);
        toggle->SetGroup(group);
        toggle->onValueChanged.AddListener([this, name](bool v) { notes.push_back(name + (v ? " on" : " off")); });
        return toggle;
    }
    ToggleGroup* MakeGroup(bool allowSwitchOff) {
        auto* group = Rect("Group", {0, 0}, {10, 10})->AddComponent<ToggleGroup>();
        group->allowSwitchOff = allowSwitchOff;
        return group;
    }
    Notes notes;
};

// Gives each test a scene of its own; the table-driven test below uses ToggleScene directly, as it
// needs a new one for each row.
class ToggleTest : public ::testing::Test, public ToggleScene {};

TEST_F(ToggleTest, WritingTheCurrentValueNotifiesNothing) {
    Toggle* t = MakeToggle("T", {0, 0}, true);
    t->SetIsOn(true);
    EXPECT_EQ(notes, Notes{});
    t->SetIsOn(false);
    t->SetIsOnWithoutNotify(true);
    // Only the first change left a note: the write of true was silent, yet it did take effect.
    EXPECT_EQ(notes, Notes{"T off"});
    EXPECT_TRUE(t->isOn());
}

TEST_F(ToggleTest, TapOnTheMemberThatIsOnWithoutSwitchOffDoesNothing) {
    ToggleGroup* group = MakeGroup(false);
    Toggle* a = MakeToggle("A", {0, 0}, true, group);
    MakeToggle("B", {0, 300}, false, group);
    driver.Click("A");
    EXPECT_TRUE(a->isOn());
    EXPECT_EQ(notes, Notes{});
}

TEST(Toggle, TapsInAGroup) {
    struct Case {
        const char* name;
        bool allowSwitchOff;
        const char* tap;
        Notes notes;
        bool aOn, bOn;
    };
    // Tapping B turns A off before B reports that it is on, so a listener to the second event
    // already finds A off. A refused tap leaves no note, not even an off followed by an on.
    const Case cases[] = {
        {"another member: the one turned off notifies first", false, "B", {"A off", "B on"}, false, true},
        {"the member that is on, switch-off allowed", true, "A", {"A off"}, false, false},
        {"the member that is on, no switch-off", false, "A", {}, true, false},
    };
    for (const Case& c : cases) {
        ToggleScene scene;
        ToggleGroup* group = scene.MakeGroup(c.allowSwitchOff);
        Toggle* a = scene.MakeToggle("A", {0, 0}, true, group);
        Toggle* b = scene.MakeToggle("B", {0, 300}, false, group);
        scene.driver.Click(c.tap);
        EXPECT_EQ(scene.notes, c.notes) << c.name;
        EXPECT_EQ(a->isOn(), c.aOn) << c.name;
        EXPECT_EQ(b->isOn(), c.bOn) << c.name;
    }
}

TEST_F(ToggleTest, GroupRulesForProgramWrites) {
    ToggleGroup* group = MakeGroup(false);
    Toggle* a = MakeToggle("A", {0, 0}, true, group);
    // Made without a group so that it can be on at the same time as A before it joins.
    Toggle* b = MakeToggle("B", {0, 300}, true);
    b->SetGroup(group);
    EXPECT_TRUE(a->isOn() && b->isOn()) << "joining a group changes no isOn";
    Toggle* hidden = MakeToggle("Hidden", {0, 600}, false, group);
    hidden->gameObject()->SetActive(false);
    // Turning one member on turns off every other member that was on, here two, and each of them
    // notifies before the new one does.
    hidden->SetIsOn(true);
    EXPECT_EQ(notes, (Notes{"A off", "B off", "Hidden on"})) << "members are turned off active or not";
    // Unlike a tap, this write may leave the group with no member on although allowSwitchOff is
    // false.
    hidden->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn()) << "a program write of false is obeyed; the group turns nothing on";
}

} // namespace
} // namespace engine::engine_ui_ToggleTest
