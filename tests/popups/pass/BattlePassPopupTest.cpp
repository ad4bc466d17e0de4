/*
 * Runs the plain battle pass list in a small scene instead of the lobby and drives it through the
 * entry button given to its builder. The constructor registers the scene, loads it and steps the
 * world, after which a test can look the list up by name. The tests pin the fixed row count with
 * its empty texts, and the way in and out.
 */
#include "PassTest.h"

#include "popups/pass/BattlePassPopup.h"
#include "scenes/PassScreens.h"
#include "scenes/UiKit.h"

namespace popups_pass_BattlePassPopupTest {

namespace {

// The plain pass list in a scene of its own, opened by a button of that scene.
class BattlePassPopupTest : public pass::test::PassTest {
protected:
    BattlePassPopupTest() {
        engine::SceneManager::RegisterScene("PlainPassScene", [](engine::Scene&) {
            engine::GameObject* canvas = UiKit::Canvas("PlainPassCanvas", 0);
            engine::Button* entry =
                UiKit::Button("BattlePassBtn", canvas->transform(), {0.0f, 0.0f}, {200.0f, 100.0f}, "");
            BuildBattlePassPopup(canvas->transform(), entry);
        });
        engine::SceneManager::LoadScene("PlainPassScene");
        world.Step(2);
    }
    static BattlePassPopup& list() { return Named<BattlePassPopup>("BattlePassPopup"); }
};

TEST_F(BattlePassPopupTest, ItHoldsFiftyRowsThatItNeverFills) {
    BattlePassPopup& screen = list();
    ASSERT_EQ(screen.scrollslots.size(), 50u);
    for (const auto& slot : screen.scrollslots) {
        const BattlePassSlot& row = *slot->GetComponent<BattlePassSlot>();
        EXPECT_TRUE(slot->activeSelf());
        EXPECT_EQ(Text(row, 0), "") << "no tier was put in";
        EXPECT_EQ(Text(row, 1), "");
    }
    // Each row takes 154 of the content's height, so 50 rows make 7700.
    EXPECT_EQ(screen.scrollcontent->rect().height, 50 * 154.0f);
}

TEST_F(BattlePassPopupTest, ItsButtonOpensItAndClosingHidesItsBuyPanel) {
    BattlePassPopup& screen = list();
    finger.Click("BattlePassBtn");
    world.Step();
    EXPECT_TRUE(screen.popupActive());
    // Switched on by hand, so the last expectation holds only if BackBtn hides the panel as well.
    screen.pass_BuyPopup->SetActive(true);
    Press(screen, "BackBtn");
    EXPECT_FALSE(screen.popupActive());
    EXPECT_FALSE(screen.pass_BuyPopup->activeSelf());
}

} // namespace

} // namespace popups_pass_BattlePassPopupTest
