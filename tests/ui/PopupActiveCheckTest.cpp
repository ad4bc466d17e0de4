/*
 * Checks that the game clock stands still while at least one object with a PopupActiveCheck is
 * shown, and runs again once the last of them is hidden or destroyed.
 */
#include "UiTest.h"

#include "ui/PopupActiveCheck.h"

namespace ui_PopupActiveCheckTest {

namespace {

using engine::GameObject;

TEST(PopupActiveCheckTest, TakesThePauseWhileShownAndReleasesItWhenHiddenOrDestroyed) {
    engine::test::TestWorld world;
    MyTime::SetTimeReset();
    GameObject* pause = GameObject::Create("PausePopup");
    pause->AddComponent<PopupActiveCheck>();
    EXPECT_FLOAT_EQ(MyTime::TimeScale(), 0.0f);
    GameObject* card = GameObject::Create("CardPopup");
    card->AddComponent<PopupActiveCheck>();
    pause->SetActive(false);
    EXPECT_FLOAT_EQ(MyTime::TimeScale(), 0.0f) << "the card choice still holds the clock";
    engine::Destroy(card);
    // The step lets the destruction happen before the clock is read.
    world.Step();
    EXPECT_FLOAT_EQ(MyTime::TimeScale(), 1.0f);
    pause->SetActive(true);
    EXPECT_FLOAT_EQ(MyTime::TimeScale(), 0.0f);
    engine::Destroy(pause);
    world.Step();
    EXPECT_FLOAT_EQ(MyTime::TimeScale(), 1.0f);

    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<PopupActiveCheck>();
    hidden->SetActive(false);
    engine::Destroy(hidden);
    world.Step();
    EXPECT_FLOAT_EQ(MyTime::TimeScale(), 1.0f) << "a hidden popup destroyed releases nothing twice";
    // A surplus release left over from the hidden popup could cancel this hold, so the clock must
    // still stop here.
    MyTime::SetTimeZero();
    EXPECT_FLOAT_EQ(MyTime::TimeScale(), 0.0f);
    // The clock is shared, so it is left running for later tests.
    MyTime::SetTimeReset();
}

} // namespace

} // namespace ui_PopupActiveCheckTest
