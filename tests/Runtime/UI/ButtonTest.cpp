/*
 * Presses and clicks buttons through a simulated finger and checks the scaling on press, the lock
 * after a click and the colouring by role. The same press and lock behaviour is tried twice, once
 * built into the button and once added by a controller beside a plain engine button. The unlock is
 * a pending tween, so the tests also count the playing tweens to see that it goes away with its
 * owner.
 */
#include "WidgetTest.h"

#include "Runtime/UI/Button.h"
#include "Runtime/UI/ButtonReactionController.h"
#include "engine/core/Object.h"

namespace Runtime_UI_ButtonTest {

using engine::Vector3;
using KesUtil::UI::ButtonReactionController;
using KesUtil::UI::UIColorType;

namespace {

class ButtonTest : public WidgetTest {
protected:
    // A plain UI button "Target" with a reaction controller beside it.
    ButtonReactionController* Controlled(float rate, float lock) {
        ButtonReactionController* controller = nullptr;
        // The setup callback runs before MakeButton returns, so the controller is already set when
        // it is handed back. The local is captured by reference, which is fine because it outlives
        // the call.
        target = MakeButton("Target", {0, 0}, std::function<void(engine::Button&)>([&](engine::Button& b) {
                                controller = b.gameObject()->AddComponent<ButtonReactionController>();
                                controller->targetButton = &b;
                                controller->onClickScaleUpRate = rate;
                                controller->disableTouchTimeAfterTouch = lock;
                            }));
        target->onClick.AddListener([this] { ++clicks; });
        return controller;
    }

    // Set by Controlled, so a test must call that first before it uses the target.
    engine::Button* target = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, PressScalesAndAClickLocksForHalfASecond) {
    auto* button = MakeButton<KesUtil::UI::Button>("Play");
    button->onClick.AddListener([this] { ++clicks; });
    // Press and release are done apart here to see the scale while the finger is down; together
    // they make the first click, which starts the lock.
    finger.Press("Play");
    EXPECT_EQ(button->transform()->localScale(), (Vector3{1.05f, 1.05f, 0})) << "the z scale becomes 0";
    finger.Release();
    EXPECT_EQ(button->transform()->localScale(), (Vector3{1, 1, 0}));
    EXPECT_EQ(clicks, 1);
    world.Click("Play");
    EXPECT_EQ(clicks, 1) << "a second click within 0.5 s does nothing";
    Seconds(0.5f);
    world.Click("Play");
    EXPECT_EQ(clicks, 2) << "after 0.5 s the button works again";
}

TEST_F(ButtonTest, DestroyingTheButtonCancelsItsUnlock) {
    auto* button = MakeButton<KesUtil::UI::Button>("Play");
    world.Click("Play");
    EXPECT_EQ(PlayingTweens(), 1) << "the unlock is pending";
    // Only the component is destroyed, not its object, and the step afterwards lets that take
    // effect. The unlock must go with the component, as it would otherwise act on a destroyed
    // button.
    engine::Destroy(button);
    world.Step();
    EXPECT_EQ(PlayingTweens(), 0);
}

TEST_F(ButtonTest, TakesOnlyThePointColourAndOnlyWithoutItsOwnColours) {
    struct Case {
        bool useCustomColor;
        UIColorType role;
        bool coloured;
    };
    // Only the first case may change the colour: the role has to be Point and the custom flag off.
    const Case cases[] = {
        {false, UIColorType::Point, true},
        {false, UIColorType::Background, false},
        {false, UIColorType::TextOnPoint, false},
        {true, UIColorType::Point, false},
    };
    for (const Case& c : cases) {
        auto* button = MakeButton<KesUtil::UI::Button>("Coloured");
        button->UseCustomColor = c.useCustomColor;
        // White is the marker for an untouched graphic, so the colour set next must differ from
        // it.
        button->targetGraphic->color = engine::Color::white;
        button->SetUIColor(c.role, {0.9f, 0.2f, 0.1f, 1});
        EXPECT_EQ(button->targetGraphic->color == engine::Color::white, !c.coloured) << static_cast<int>(c.role);
        engine::Destroy(button->gameObject());
        world.Step();
    }
}

TEST_F(ButtonTest, AReactionControllerScalesItsObjectAndLocksItsTarget) {
    Controlled(1.05f, 0.5f);
    finger.Press("Target");
    EXPECT_EQ(target->transform()->localScale(), (Vector3{1.05f, 1.05f, 0}));
    finger.Release();
    EXPECT_EQ(target->transform()->localScale(), (Vector3{1, 1, 0}));
    EXPECT_FALSE(target->interactable());
    // The lock of 0.5 s has just begun, so this press must neither scale the target nor add a
    // click; the count is still 1 at the end.
    finger.Press("Target");
    EXPECT_EQ(target->transform()->localScale(), (Vector3{1, 1, 0})) << "a locked button does not scale";
    finger.Release();
    Seconds(0.5f);
    EXPECT_TRUE(target->interactable());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AReactionControllerWithoutRateOrLockDoesNeither) {
    Controlled(1, 0);
    world.Click("Target");
    world.Click("Target");
    // The z scale also stays 1. A press that scaled by a rate of 1 would still set z to 0, so this
    // shows that no scaling took place at all.
    EXPECT_EQ(target->transform()->localScale(), Vector3::one);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, DestroyingTheControllerCancelsTheUnlock) {
    ButtonReactionController* controller = Controlled(1.05f, 0.5f);
    world.Click("Target");
    engine::Destroy(controller);
    world.Step();
    EXPECT_EQ(PlayingTweens(), 0);
    Seconds(1);
    // The pending unlock was dropped with the controller, so the target stays locked even after a
    // full second, twice the lock time.
    EXPECT_FALSE(target->interactable());
}

} // namespace

} // namespace Runtime_UI_ButtonTest
