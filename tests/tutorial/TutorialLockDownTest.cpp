// The lock-down, the unlock that gives back what it took, and the lobby's wiring they rely on.
#include "LobbyTutorialTest.h"

#include "engine/ui/Toggle.h"
#include "popups/package/PackagePopup.h"
#include "ui/PopupActiveCheck.h"

#include <map>

namespace tutorial::test::tutorial_TutorialLockDownTest {
namespace {

class TutorialLockDownTest : public LobbyTutorialTest {
protected:
    TutorialLockDownTest() {
        data().userInfo.userLevel = 11;
        GameStatic::loseGameCount = 1;
    }
    ~TutorialLockDownTest() override { GameStatic::loseGameCount = 0; }

    // Every button and toggle of the lobby's screens with its interactable state.
    std::map<const engine::Selectable*, bool> States() const {
        std::map<const engine::Selectable*, bool> states;
        for (const SimpleUI* screen : engine::FindObjectsOfType<SimpleUI>(true)) {
            for (const auto& button : screen->btns)
                if (button) states[button.get()] = button->interactable();
            for (const auto& toggle : screen->toggles)
                if (toggle) states[toggle.get()] = toggle->interactable();
        }
        return states;
    }
    int OpenScreens() const {
        int open = 0;
        for (const SimpleUI* screen : tutorial().simpleUIs)
            if (screen->popupActive()) ++open;
        return open;
    }
};

TEST_F(TutorialLockDownTest, WithTheMainScreenAloneOpenTheIdleTestCountsExactlyOne) {
    Pending({0});
    Open();
    EXPECT_EQ(OpenScreens(), 1);
    EXPECT_TRUE(main().popupActive());
    shop().SetOpenPopUp();
    EXPECT_EQ(OpenScreens(), 2) << "the shop over the main screen";
}

// Screens the tutorials walk through hold no pause of their own, which would stop every step.
TEST_F(TutorialLockDownTest, NoLobbyScreenHoldsAPauseAndTheFramesOwnButtonsAreInNoScreensButtons) {
    Pending({0});
    Open();
    EXPECT_TRUE(engine::FindObjectsOfType<PopupActiveCheck>(true).empty());
    const engine::Selectable* own[] = {tutorial().eventBtn.get(), tutorial().tutorialBtn.get(),
                                       tutorial().skipBtn.get()};
    for (const SimpleUI* screen : engine::FindObjectsOfType<SimpleUI>(true))
        for (const auto& button : screen->btns)
            for (const engine::Selectable* frameButton : own)
                EXPECT_NE(button.get(), frameButton) << screen->gameObject()->name;
    // The lock-down leaves them alone.
    tutorial().OffUIBtns();
    for (const engine::Selectable* frameButton : own)
        EXPECT_TRUE(frameButton->interactable());
    tutorial().OnUIBtns();
}

TEST_F(TutorialLockDownTest, TheUnlockGivesBackTheStateEachControlHadAndSkipsOnesGoneSince) {
    Pending({0});
    Open();
    shop().btns[1]->SetInteractable(false);
    main().toggles[MainPopup::HeroTab]->SetInteractable(false);
    const auto before = States();
    tutorial().OffUIBtns();
    for (const SimpleUI* screen : tutorial().simpleUIs)
        for (const auto& button : screen->btns)
            if (button) {
                EXPECT_FALSE(button->interactable()) << screen->gameObject()->name << " " << button->gameObject()->name;
            }
    // A point takes one control; a second lock-down after it records nothing new.
    tutorial().Point(0);
    tutorial().OffUIBtns();
    engine::Destroy(stages().btns[0]->gameObject());
    world.Step();
    tutorial().OnUIBtns();
    auto after = States();
    auto expected = before;
    expected.erase(std::find_if(expected.begin(), expected.end(),
                                [&after](const auto& entry) { return !after.contains(entry.first); }));
    EXPECT_EQ(after, expected);
    EXPECT_FALSE(shop().btns[1]->interactable());
    EXPECT_FALSE(main().toggles[MainPopup::HeroTab]->interactable());
}

// The package window's tabs are shown with the window: made active after the lock-down, their
// buttons stay usable until the next lock-down.
TEST_F(TutorialLockDownTest, AScreenThatOpensAfterALockDownStartsUsable) {
    Pending({0});
    Open();
    tutorial().OffUIBtns();
    auto& packages = Named<PackagePopup>("PackagePopup");
    packages.SetOpenPopUp(0);
    Settle();
    SimpleUI& tab = Named<SimpleUI>("FirstPackagePopup");
    ASSERT_TRUE(tab.popupActive());
    ASSERT_FALSE(tab.btns.empty());
    for (const auto& button : tab.btns)
        EXPECT_TRUE(button->interactable()) << button->gameObject()->name;
    tutorial().OffUIBtns();
    for (const auto& button : tab.btns)
        EXPECT_FALSE(button->interactable()) << button->gameObject()->name;
    tutorial().OnUIBtns();
    for (const auto& button : tab.btns)
        EXPECT_TRUE(button->interactable()) << button->gameObject()->name;
}

// The free daily offer bought before a tutorial stays sold out through the tutorial's unlock.
TEST_F(TutorialLockDownTest, ADailyOfferBoughtBeforeATutorialStaysUnbuyableAfterIt) {
    Pending({22});
    MyTime::SetTimeZero();
    Open();
    Tap("StoreTogle");
    Tap("DayMarket1");
    ASSERT_FALSE(shop().btns[1]->interactable()) << "sold out";
    Tap("MainTogle");
    MyTime::SetTimeOne();
    ASSERT_TRUE(UntilDialogue());
    ASSERT_TRUE(CloseDialogue());
    ASSERT_EQ(Reports(), (std::vector<int>{22}));
    EXPECT_FALSE(shop().btns[1]->interactable());

    Tap("StoreTogle");
    const int gold = goods().gold;
    const int gems = goods().vel;
    net.sent.clear();
    Tap("DayMarket1");
    EXPECT_EQ(goods().gold, gold);
    EXPECT_EQ(goods().vel, gems);
    EXPECT_TRUE(net.sent.empty());
}

} // namespace
} // namespace tutorial::test::tutorial_TutorialLockDownTest
