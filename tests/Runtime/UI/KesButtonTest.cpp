/*
 * Presses a real button that carries a KesButton and checks what the component adds to it: growth
 * while pressed, a short tween after the click, a lock against quick repeats and an announcement
 * of the name. Clicks are counted on the button itself, announcements through the static
 * KesButton::OnClicked. World steps move the tween and the lock forward, so the tests reach a
 * given moment by running frames.
 */
#include "WidgetTest.h"

#include "Runtime/UI/KesButton.h"
#include "engine/core/Object.h"

#include <vector>

namespace Runtime_UI_KesButtonTest {

using KesUtil::UI::KesButton;

namespace {

class KesButtonTest : public WidgetTest {
protected:
    // OnClicked is static and outlives the fixture, while its listener captures this, so a
    // listener left behind would write into a destroyed test.
    ~KesButtonTest() override { KesButton::OnClicked.RemoveAllListeners(); }

    // A button named "Buy" with a KesButton beside it, whose settings `setUp` makes.
    KesButton* Decorated(const std::function<void(KesButton&)>& setUp = nullptr) {
        KesButton* decorated = nullptr;
        // The lambda is wrapped in std::function by hand because MakeButton deduces its button
        // type from this argument, and a bare lambda would make that deduction fail.
        button = MakeButton("Buy", {0, 0}, std::function<void(engine::Button&)>([&](engine::Button& b) {
                                decorated = b.gameObject()->AddComponent<KesButton>();
                                if (setUp) setUp(*decorated);
                            }));
        button->onClick.AddListener([this] { ++clicks; });
        KesButton::OnClicked.AddListener([this](const std::string& name) { announced.push_back(name); });
        return decorated;
    }

    float ScaleX() const { return button->transform()->localScale().x; }

    engine::Button* button = nullptr;
    int clicks = 0;
    std::vector<std::string> announced;
};

TEST_F(KesButtonTest, GrowsWhilePressedAndShrinksBackAfterTheClick) {
    Decorated();
    finger.Press("Buy");
    EXPECT_FLOAT_EQ(ScaleX(), 1.1f);
    EXPECT_FLOAT_EQ(button->transform()->localScale().z, 1.0f) << "only x and y grow";
    finger.Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(ScaleX(), 1.0f) << "the click tween runs";
    // 0.15 s is 9 frames of 1/60 s, enough for the tween to bring the scale back to 1.
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_EQ(announced, std::vector<std::string>{"Buy"}) << "an empty name announces the object's name";
}

TEST_F(KesButtonTest, ASecondClickWithinTheLockIsNotDelivered) {
    Decorated([](KesButton& b) { b.buttonName = "shop_buy"; });
    world.Click("Buy");
    EXPECT_FALSE(button->interactable());
    // This click falls within the lock, so neither the button's listener nor the announcement gets
    // it.
    world.Click("Buy");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(announced, std::vector<std::string>{"shop_buy"});
    Seconds(0.5f);
    EXPECT_TRUE(button->interactable());
    world.Click("Buy");
    EXPECT_EQ(clicks, 2);
}

TEST_F(KesButtonTest, ARateOfOneLeavesTheScaleButKeepsLockAndAnnouncement) {
    Decorated([](KesButton& b) { b.onClickScaleUpRate = 1; });
    finger.Press("Buy");
    EXPECT_EQ(ScaleX(), 1.0f);
    finger.Release();
    EXPECT_EQ(ScaleX(), 1.0f);
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(KesButtonTest, SlidingOffRestoresTheScaleWithoutAClick) {
    Decorated();
    const engine::Vector2 on = engine::test::UiDriver::ScreenPoint(*button->gameObject());
    finger.TouchDown(0, on);
    world.Step();
    EXPECT_FLOAT_EQ(ScaleX(), 1.1f);
    // The button is 150 high, so a move of 600 takes the finger off it before the release.
    finger.TouchMove(0, on + engine::Vector2{0, 600});
    world.Step();
    EXPECT_EQ(ScaleX(), 1.0f);
    finger.TouchUp(0);
    world.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(announced.empty());
}

TEST_F(KesButtonTest, AClickWithNoListenerStillTweensAndLocks) {
    Decorated();
    KesButton::OnClicked.RemoveAllListeners();
    world.Click("Buy");
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->interactable());
    EXPECT_GT(ScaleX(), 1.0f);
}

TEST_F(KesButtonTest, DestroyingItDuringTheLockLeavesTheButtonLocked) {
    KesButton* decorated = Decorated();
    world.Click("Buy");
    engine::Destroy(decorated);
    // The component is gone after this frame, and the full second that follows is longer than the
    // 0.5 s lock, so an unlock still pending would have shown.
    world.Step();
    Seconds(1);
    EXPECT_FALSE(button->interactable()) << "the unlock went with the component";
}

TEST_F(KesButtonTest, ALockedButtonDoesNotGrowOnPress) {
    Decorated();
    world.Click("Buy");
    // After 0.2 s the click tween is over but the 0.5 s lock still holds, so growth could only
    // come from the new press.
    Seconds(0.2f);
    finger.Press("Buy");
    EXPECT_EQ(ScaleX(), 1.0f);
    finger.Release();
}

} // namespace

} // namespace Runtime_UI_KesButtonTest
