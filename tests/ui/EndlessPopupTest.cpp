/*
 * Drives the endless mode screen: the control scheme, the entry count and price, the choice of a
 * hero, the start of the battle and the ranking list. Open sends the ranking request, answers it
 * and forgets it, so later checks see just the requests of the action under test. The choice is
 * shared through the player data's endlessEnterUnit: a hero toggle writes it, opening the screen
 * resets it and the battle button depends on it.
 */
#include "StageScreenTest.h"

#include "common/BaseSave.h"
#include "popups/party/UnitSlot.h"
#include "ui/EndlessPopup.h"
#include "ui/EndlessScore.h"
#include "ui/EndlessScorePopup.h"

namespace ui_EndlessPopupTest {

namespace {

class EndlessPopupTest : public ui::test::StageScreenTest {
protected:
    EndlessPopup& endless() { return *screens.endlessPopup; }
    EndlessScorePopup& scores() { return *endless().endlessScorePopup; }
    // The slot position is used as the hero index, so this relies on the list keeping the heroes
    // in index order.
    engine::Toggle& HeroToggle(int hero) { return *SlotAt<UnitSlot>(endless(), hero)->toggles[0]; }
    // The second part of the stored choice is the hero's index, or -1 when nothing is chosen.
    int ChosenIndex() { return std::get<1>(data().endlessEnterUnit); }

    // Opens the screen and answers its ranking request in the next frame.
    void Open() {
        endless().SetOpenPopUp();
        world.Step();
        net.ReplyAll();
        // Cleared after the reply, so that Answered() does not list the ranking request.
        net.sent.clear();
        world.Step();
    }
    // The endless ranking reply: `range` rows of the neighbourhood, the player's at `own`.
    void ScriptRanking(int range, int own) {
        net.replies[NetWorkURLType::Get_EndleesRank] = [range, own] {
            GlobalData& g = GlobalData::Instance();
            // Row i gets rank i + 1 and score 90 - i. An own of -1 matches no row, which leaves
            // the player out of the ranking. Rows from range on are not written.
            for (int i = 0; i < range; ++i)
                g.user5RangeScroes[static_cast<std::size_t>(i)].SetRank(i == own ? "me" : "P" + std::to_string(i),
                                                                        i + 1, 90 - i);
        };
    }
};

TEST_F(EndlessPopupTest, TheControlSchemeControlsStoreOneTwoAndZero) {
    OpenLobby();
    // The stored value is one above the control's index and wraps at the third: 0 gives 1, 1 gives
    // 2, 2 gives 0.
    const struct Case { int index, stored; } cases[] = {{0, 1}, {1, 2}, {2, 0}};
    for (const Case& c : cases) {
        endless().SetInput(c.index);
        EXPECT_EQ(BaseSave::LoadBinary<int>("TouchType"), c.stored) << "control " << c.index;
    }
    endless().SetInput(3);
    EXPECT_EQ(BaseSave::LoadBinary<int>("TouchType"), 0) << "control 3 stores nothing";
}

TEST_F(EndlessPopupTest, TheEntryCountNeverShowsBelowZeroAndPaidEntriesShowTheirPrice) {
    OpenLobby();
    const struct Case {
        int useCount;
        const char* entries;
        const char* price;
    } cases[] = {{0, "Entries x2", nullptr}, {2, "Entries x0", "x5"}, {3, "Entries x0", "x10"}};
    // Two entries are free. With 3 used the count stays at 0 instead of falling to -1, and the
    // price rises from 5 to 10.
    for (const Case& c : cases) {
        goods().dungeonEntryScroll[2].useCount = c.useCount;
        Open();
        EXPECT_EQ(TextOf(endless(), 4)->text, c.entries) << c.useCount;
        EXPECT_EQ(TextOf(endless(), 7)->gameObject()->activeSelf(), c.price != nullptr) << c.useCount;
        if (c.price) {
            EXPECT_EQ(TextOf(endless(), 7)->text, c.price);
        }
        // The button's picture changes with the price: index 0 for a free entry, index 1 for a
        // paid one.
        EXPECT_EQ(endless().btns[1]->GetComponent<engine::Image>()->sprite, endless().pics[c.price ? 1 : 0]);
    }
}

TEST_F(EndlessPopupTest, ReopeningClearsTheChoiceAndTurnsEveryToggleOff) {
    // Enough energy for a battle, so the refusal at the end comes from the missing choice and not
    // from a lack of energy.
    goods().nowEnergy = 20;
    OwnHero(4);
    OpenLobby();
    Open();
    EXPECT_FALSE(HeroToggle(0).interactable()) << "a hero not owned cannot be chosen";
    EXPECT_TRUE(HeroToggle(4).interactable());
    HeroToggle(4).SetIsOn(true);
    EXPECT_EQ(ChosenIndex(), 4);
    EXPECT_TRUE(endless().uiObjs[0]->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(endless(), 2)->text, "Lv 1\nBaron");
    // The second opening has to undo the choice of hero 4 made above, in the player data as well
    // as on the toggles and the chosen hero's display.
    Open();
    EXPECT_EQ(ChosenIndex(), -1);
    EXPECT_FALSE(endless().uiObjs[0]->gameObject()->activeSelf());
    for (int hero = 0; hero < 12; ++hero)
        EXPECT_FALSE(HeroToggle(hero).isOn()) << "hero " << hero;
    endless().ButtonFuntion("BATTLEBtn", "");
    EXPECT_TRUE(Answered().empty()) << "no choice since the opening: the battle does not start";
    EXPECT_FALSE(endless().startStage);
}

TEST_F(EndlessPopupTest, AFreeEntryTakesFiveEnergyAndTheEndlessEntryThenStartsTheEndlessBattle) {
    // Exactly the five energy of one entry, the lowest amount that may still start the battle.
    goods().nowEnergy = 5;
    OwnHero(7);
    OpenLobby();
    Open();
    HeroToggle(7).SetIsOn(true);
    endless().ButtonFuntion("BATTLEBtn", "");
    ASSERT_EQ(Answered(),
              (std::vector<NetWorkURLType>{NetWorkURLType::POST_UseEnergy, NetWorkURLType::POST_UseDungeonTiket}));
    // The ticket request carries one flag per dungeon. The endless one is index 2, the same
    // position as in dungeonEntryScroll.
    const std::vector<bool> used{false, false, true, false, false};
    for (std::size_t i = 0; i < used.size(); ++i)
        EXPECT_EQ(std::get<bool>(net.sent[1].requestValue.at(i)), used[i]) << "dungeon " << i;
    // The requests are answered by now, and the scene change is looked for two steps later.
    world.Step(2);
    EXPECT_TRUE(SceneRequested("InGameScene"));
    EXPECT_EQ(GameStatic::stageType, StageType::Endless);
    EXPECT_EQ(data().endlessEnterUnit, (EndlessHeroToggle::UnitInfo{UnitType::Hero, 7, 2}));
}

TEST_F(EndlessPopupTest, TheRankingMovesTheListToThePlayersRowFromTheSixthOn) {
    OpenLobby();
    data().userInfo.nickName = "me";
    // The scripted rows score from 90 down to 80, so the 77 checked below cannot come from one of
    // them.
    GlobalData::Instance().recentmyScore.SetRank("me", 40, 77);
    // Rows count from zero: own 4 is the fifth row and leaves the list at the top, own 5 is the
    // sixth and moves it to 150. The cases with 3 rows follow those with 11, so they also check
    // that earlier rows are no longer shown.
    const struct Case {
        int range, own;
        float y;
        int shown;
    } cases[] = {{11, 4, 0.0f, 11}, {11, 5, 150.0f, 11}, {11, 10, -100.0f, 11}, {3, 0, 0.0f, 3}, {3, -1, 0.0f, 3}};
    for (const Case& c : cases) {
        ScriptRanking(c.range, c.own);
        Open();
        EXPECT_FLOAT_EQ(scores().scrollcontent->localPosition().y, c.y) << "player at " << c.own;
        EXPECT_EQ(ShownSlots(scores()), c.shown) << c.range << " rows";
        // When the reply holds no row of the player, the player's own line has an empty name.
        EXPECT_EQ(TextOf(*scores().myScore, 1)->text, c.own >= 0 ? "me" : "") << "player at " << c.own;
    }
    EXPECT_EQ(TextOf(*scores().recentmyScore, 0)->text, "77");
    EXPECT_TRUE(scores().btns[0]->gameObject()->activeSelf()) << "the ranking opens collapsed";
    // Expanding swaps the two buttons: the first is hidden and the second takes its place.
    scores().ButtonFuntion("ScoresOpenBtn", "");
    EXPECT_TRUE(scores().btns[1]->gameObject()->activeSelf());
    EXPECT_FALSE(scores().btns[0]->gameObject()->activeSelf());
}

} // namespace

} // namespace ui_EndlessPopupTest
