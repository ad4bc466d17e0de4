/*
 * Drives the season popup and the ranking popup by button name against a scripted network. A test
 * sets the player's data, opens side 0 (season) or 1 (weekly), presses buttons and lets the
 * replies arrive, then reads the texts, the data and the requests in net.sent. Replies are
 * functions that write into GlobalData, so they must be scripted before the request they answer is
 * delivered. OpenSide ends by clearing net.sent, which lets later checks count the requests from
 * 0.
 */
#include "StageScreenTest.h"

#include "popups/pass/SeasonItemSlot.h"
#include "ui/CommonUI.h"
#include "ui/EndlessScore.h"
#include "ui/RankPopup.h"

namespace ui_SeasonPopupTest {

namespace {

class SeasonPopupTest : public ui::test::StageScreenTest {
protected:
    SeasonPopup& season() { return *screens.seasonPopup; }
    RankPopup& rank() { return *screens.rankPopup; }
    SeasonItemSlot& Row(int r) { return *SlotAt<SeasonItemSlot>(season(), r); }

    // Opens side 0 or 1 with the bonus heroes the reply names.
    void OpenSide(int side, std::array<int, 3> bonusHeroes = {9, 10, 11}) {
        // Scripted before opening, as opening sends the request. The heroes are captured by value
        // because the function stays in net.replies after this call has returned.
        net.replies[NetWorkURLType::Get_SeasonBonus] = [bonusHeroes] {
            for (int j = 0; j < 3; ++j)
                GlobalData::Instance().bonusUnits[static_cast<std::size_t>(j)].SetBonusUnit(
                    j, bonusHeroes[static_cast<std::size_t>(j)], 2.0f);
        };
        season().SetOpenPopUp(side, nullptr);
        net.ReplyAll();
        net.sent.clear();
    }
    // The free track of side 0 asks these scores of its first rows, then more than anyone has.
    static void SetRequirements(std::vector<int> scores) {
        // Writes into the table that DataManager shares, so tests call it before OpenSide shows
        // the rows. With {100, 200, 300, 400}, rows 4 to 19 ask 100000, far above the scores used
        // here.
        EventRewardType& free = *(*DataManager::Instance().eventRewardTypes)[0][0];
        for (int r = 0; r < 20; ++r)
            free.score[static_cast<std::size_t>(r)] =
                r < static_cast<int>(scores.size()) ? scores[static_cast<std::size_t>(r)] : 100000;
    }
    // A ranking reply: `range` rows of the neighbourhood from rank 1 on, named "P<rank>".
    void ScriptRanking(NetWorkURLType type, int range) {
        // Fills the first `range` entries and leaves later ones as they were: a reply of 4 after
        // one of 6 does not itself wipe the entries of P5 and P6.
        net.replies[type] = [range] {
            GlobalData& g = GlobalData::Instance();
            for (int i = 0; i < 3; ++i)
                g.userTop3Scores[static_cast<std::size_t>(i)].SetRank("Top" + std::to_string(i), i + 1, 900 - i);
            for (int i = 0; i < range; ++i)
                g.user5RangeScroes[static_cast<std::size_t>(i)].SetRank("P" + std::to_string(i + 1), i + 1, 500 - i);
        };
    }
    int Highlighted() {
        int count = 0;
        // Goes by the sprite without asking whether the row is active, so a highlight left on a
        // hidden row that is still listed counts too.
        for (const auto& row : rank().scrollslots)
            count += row->GetComponent<EndlessScore>()->images[0]->sprite == rank().pics[1] ? 1 : 0;
        return count;
    }
};

TEST_F(SeasonPopupTest, TheEntryPriceGrowsByFiveWithEachPaidEntry) {
    OpenLobby();
    // The first two entries cost no gems; after that the price is 5 * (useCount - 1), so a use
    // count of 4 gives x15. Text 4 reads x5 throughout.
    const struct Case {
        int useCount;
        bool paid;
        const char* price;
    } cases[] = {{0, false, ""}, {1, false, ""}, {2, true, "x5"}, {3, true, "x10"}, {4, true, "x15"}};
    for (const Case& c : cases) {
        goods().dungeonEntryScroll[0].useCount = c.useCount;
        OpenSide(0);
        EXPECT_EQ(TextOf(season(), 5)->gameObject()->activeSelf(), c.paid) << "use count " << c.useCount;
        if (c.paid) {
            EXPECT_EQ(TextOf(season(), 5)->text, c.price) << "use count " << c.useCount;
        }
        EXPECT_EQ(TextOf(season(), 4)->text, "x5");
        EXPECT_EQ(season().btns[0]->GetComponent<engine::Image>()->sprite, season().pics[c.paid ? 1 : 0]);
    }
    EXPECT_TRUE(season().popupActive());
    EXPECT_EQ(GameStatic::stageType, StageType::Season);
}

TEST_F(SeasonPopupTest, AnEntryWithoutTheEnergyOrTheGemsOpensTheEnergyPanelAndSpendsNothing) {
    OpenLobby();
    OwnHero(2, StageType::Weekly, 1);
    // Three ways to fall short: 7 gems against a price of 10, 4 energy against 5 on a free entry,
    // and 4 energy with gems to spare. The last shows that no gems are taken when the energy is
    // what is missing.
    const struct Case { int useCount, energy, gems; } cases[] = {{3, 5, 7}, {0, 4, 0}, {2, 4, 99}};
    for (const Case& c : cases) {
        goods().dungeonEntryScroll[1].useCount = c.useCount;
        goods().nowEnergy = c.energy;
        goods().vel = c.gems;
        topBar->opened.clear();
        OpenSide(1);
        season().ButtonFuntion("BATTLEBtn", "");
        const std::string what = "use count " + std::to_string(c.useCount) + ", energy " + std::to_string(c.energy);
        EXPECT_TRUE(Answered().empty()) << what;
        EXPECT_EQ(topBar->opened, std::vector<int>{0}) << what;
        EXPECT_EQ(goods().nowEnergy, c.energy) << what;
        EXPECT_EQ(goods().vel, c.gems) << what;
        EXPECT_FALSE(season().startStage) << what;
    }
}

TEST_F(SeasonPopupTest, APaidEntryTakesTheEnergyAndThePriceAndUsesTheDungeonsEntry) {
    OpenLobby();
    OwnHero(2, StageType::Weekly, 1);
    goods().dungeonEntryScroll[1].useCount = 2;
    goods().nowEnergy = 5;
    goods().vel = 7;
    OpenSide(1);
    season().ButtonFuntion("BATTLEBtn", "");
    // The second press must do nothing while startStage is set; the three requests below would
    // otherwise come twice.
    season().ButtonFuntion("BATTLEBtn", "");
    EXPECT_TRUE(season().startStage);
    EXPECT_EQ(Answered(), (std::vector<NetWorkURLType>{NetWorkURLType::POST_UseEnergy, NetWorkURLType::POST_UseMoneys,
                                                       NetWorkURLType::POST_UseDungeonTiket}));
    // 7 gems less the price of 5 leave 2. The requests are read by position, in the order the
    // comparison above checks.
    EXPECT_EQ(std::get<std::int32_t>(net.sent[1].requestValue.at(1)), 2) << "the gems after the price";
    const std::vector<bool> used{false, true, false, false, false};
    for (std::size_t i = 0; i < used.size(); ++i)
        EXPECT_EQ(std::get<bool>(net.sent[2].requestValue.at(i)), used[i]) << "dungeon " << i;
    EXPECT_EQ(data().enterUnits.size(), 1u);
    world.Step(2);
    EXPECT_TRUE(SceneRequested("InGameScene"));
    EXPECT_FALSE(season().startStage);
    EXPECT_EQ(data().dungeonStage, 0);
    EXPECT_EQ(GameStatic::stageType, StageType::Weekly);
}

TEST_F(SeasonPopupTest, TheWeeklySideAsksForTheBonusHeroesTooAndMarksThoseInTheParty) {
    OpenLobby();
    OwnHero(10, StageType::Weekly, 0);
    OwnHero(3, StageType::Weekly, 2);
    season().SetOpenPopUp(1, nullptr);
    EXPECT_EQ(Answered(), std::vector<NetWorkURLType>{NetWorkURLType::Get_SeasonBonus});
    net.sent.clear();
    OpenSide(1, {10, 4, 5});
    // Bonus hero 10 is in the party and 4 is not, so toggle 0 is on and toggle 1 off. Hero 3 is in
    // the party without being a bonus hero.
    EXPECT_TRUE(season().toggles[0]->isOn());
    EXPECT_FALSE(season().toggles[1]->isOn());
    EXPECT_FALSE(season().toggles[0]->interactable());
    EXPECT_TRUE(GlobalData::Instance().bonusUnits[0].isUse);
    EXPECT_EQ(TextOf(season(), 6)->text, "x2");
    EXPECT_EQ(TextOf(season(), 7)->text, "x1.5");
    EXPECT_EQ(TextOf(season(), 0)->text, "LV 1\nLeo");
    EXPECT_FALSE(season().uiObjs[1]->gameObject()->activeSelf()) << "place 1 is empty";
    EXPECT_TRUE(season().uiObjs[2]->gameObject()->activeSelf());
    // Button names count from 1 and party places from 0, so Hero2Btn picks place 1, the empty one.
    season().ButtonFuntion("Hero2Btn", "");
    EXPECT_EQ(partyScreen->opened, std::vector<StageType>{StageType::Weekly});
    EXPECT_EQ(partyScreen->chosen, std::vector<int>{1});
}

TEST_F(SeasonPopupTest, ClaimAllTakesTheRowsTheScoreReachesWithOneRequest) {
    OpenLobby();
    SetRequirements({100, 200, 300, 400});
    data().dungeonDatas[0].score = 350;
    data().userInfo.isSeasonPass = true;
    OpenSide(0);
    const int gold = goods().gold;
    season().ButtonFuntion("GetReward", "");
    // 350 reaches 100, 200 and 300 but not 400, so rows 0 to 2 are taken, in the pass column too
    // since the pass is owned. This is checked before ReplyAll: the rewards do not wait for the
    // server.
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(Row(r).IsGetItem(0), r < 3) << "row " << r;
        EXPECT_EQ(Row(r).IsGetItem(1), r < 3) << "row " << r;
    }
    EXPECT_GT(goods().gold, gold) << "the free rewards of the track are gold";
    EXPECT_EQ(data().dungeonDatas[0].rewardCount, 3);
    EXPECT_EQ(data().dungeonDatas[0].rewardCount2, 3);
    net.ReplyAll();
    // Picked out by type, so that other requests sent by the claim do not disturb the count. The
    // whole claim makes one record with 3 rows in both counts, not one record per row.
    std::vector<NetWorkServeDatas> records;
    for (const auto& packet : net.sent)
        if (packet.netWorkURLType == NetWorkURLType::POST_UseSeasonDungeonInfo) records.push_back(packet);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(std::get<std::int32_t>(records[0].requestValue.at(2)), 3);
    EXPECT_EQ(std::get<std::int32_t>(records[0].requestValue.at(3)), 3);
    net.sent.clear();
    season().ButtonFuntion("GetReward", "");
    EXPECT_TRUE(Answered().empty()) << "nothing more to claim sends nothing";
}

TEST_F(SeasonPopupTest, ClaimAllStopsAtTheFirstRowTheScoreHasNotReachedInBothColumns) {
    OpenLobby();
    // 350 reaches row 2 (200) but not row 1 (500). rewardCount is one number for the rows taken
    // from the top, so it could not express a gap, and claiming has to end at row 1.
    SetRequirements({100, 500, 200});
    data().dungeonDatas[0].score = 350;
    OpenSide(0);
    season().ButtonFuntion("GetReward", "");
    EXPECT_TRUE(Row(0).IsGetItem(0));
    EXPECT_FALSE(Row(2).IsGetItem(0)) << "a row past an unreached one is not taken";
    EXPECT_EQ(data().dungeonDatas[0].rewardCount, 1);
    EXPECT_FALSE(Row(0).IsGetItem(1)) << "without the pass the pass column stays";
    EXPECT_EQ(data().dungeonDatas[0].rewardCount2, 0);
}

TEST_F(SeasonPopupTest, TheRankingShowsTheReplysRowsAndNoneOfAnEarlierOne) {
    // P6 is in a reply of 6 rows and missing from one of 4, so the second reply must remove the
    // highlight and the player's own line as well as two rows.
    data().userInfo.nickName = "P6";
    OpenLobby();
    OpenSide(0);
    ScriptRanking(NetWorkURLType::Get_GetSeasonRank, 6);
    season().ButtonFuntion("RankBtn", "");
    net.ReplyAll();
    EXPECT_TRUE(rank().popupActive());
    EXPECT_EQ(ShownSlots(rank()), 6);
    EXPECT_EQ(Highlighted(), 1);
    EXPECT_EQ(TextOf(*rank().myScore, 1)->text, "P6");
    EXPECT_EQ(TextOf(rank(), 0)->text, "Top0  900");
    EXPECT_EQ(TextOf(rank(), 1)->text, "1");
    ScriptRanking(NetWorkURLType::Get_GetSeasonRank, 4);
    rank().SetRank(DungeonType::Season);
    net.ReplyAll();
    EXPECT_EQ(ShownSlots(rank()), 4) << "4 rows and none left from the 6 before";
    EXPECT_EQ(Highlighted(), 0) << "the player's old row lost its highlight";
    EXPECT_EQ(TextOf(*rank().myScore, 1)->text, "");
    // A request that fails keeps what the screen shows.
    ScriptRanking(NetWorkURLType::Get_GetWeeklyRank, 9);
    rank().SetRank(DungeonType::Week);
    FailInFlight();
    EXPECT_EQ(ShownSlots(rank()), 4);
    EXPECT_EQ(TextOf(*SlotAt<EndlessScore>(rank(), 3), 1)->text, "P4");
    rank().SetRank(DungeonType::Endless);
    EXPECT_TRUE(NetWorkManager::Instance().currentLoadCountIsZero()) << "no season or weekly ranking, no request";
}

TEST_F(SeasonPopupTest, NicknamesFromTheServerShowAsWritten) {
    data().userInfo.nickName = "me";
    OpenLobby();
    net.replies[NetWorkURLType::Get_GetSeasonRank] = [] {
        GlobalData& g = GlobalData::Instance();
        // With richText off the tags are plain characters; with it on they would style the name
        // and vanish from the displayed text.
        g.userTop3Scores[0].SetRank("<color=#FF0000>Eve</color>", 1, 10);
        g.user5RangeScroes[0].SetRank("<b>Bob</b>", 1, 10);
    };
    rank().SetRank(DungeonType::Season);
    net.ReplyAll();
    const engine::Text& top = *TextOf(rank(), 0);
    EXPECT_FALSE(top.richText);
    EXPECT_EQ(top.displayedText(), "<color=#FF0000>Eve</color>  10");
    const engine::Text& row = *TextOf(*SlotAt<EndlessScore>(rank(), 0), 1);
    EXPECT_FALSE(row.richText);
    EXPECT_EQ(row.displayedText(), "<b>Bob</b>");
}

TEST_F(SeasonPopupTest, ThePassIsNotSoldButGrantedFromItsPanel) {
    OpenLobby();
    data().dungeonDatas[0].score = 5000;
    OpenSide(0);
    EXPECT_TRUE(Row(0).uiObjs[3]->gameObject()->activeSelf()) << "the pass column is shut without the pass";
    EXPECT_FALSE(Row(0).uiObjs[1]->gameObject()->activeSelf()) << "the score reaches the row";
    season().pass_BuyPopup->SetActive(true);
    // Two buttons with similar names: BuyPassBtn shows the notice and grants nothing, while
    // PassBuyBtn sets isSeasonPass, closes the panel and refills the rows.
    season().ButtonFuntion("BuyPassBtn", "");
    const CommonUI& notice = CommonUI::Instance();
    EXPECT_TRUE(notice.notFunc->activeSelf());
    EXPECT_EQ(notice.notFuncText->text, "No package on sale now.");
    EXPECT_FALSE(data().userInfo.isSeasonPass);
    season().ButtonFuntion("PassBuyBtn", "");
    EXPECT_TRUE(data().userInfo.isSeasonPass);
    EXPECT_FALSE(season().pass_BuyPopup->activeSelf());
    EXPECT_FALSE(Row(0).uiObjs[3]->gameObject()->activeSelf()) << "the track was filled again";
    ASSERT_EQ(Answered(), std::vector<NetWorkURLType>{NetWorkURLType::POST_UseSeasonDungeonInfo});
    EXPECT_EQ(std::get<bool>(net.sent[0].requestValue.at(4)), true);
}

TEST_F(SeasonPopupTest, AnEntryCutShortByHidingTheScreenLetsTheBattleButtonWorkAgain) {
    OpenLobby();
    OwnHero(2, StageType::Season, 0);
    // Enough for two entries at 5 each, so lack of energy cannot be what stops the second press.
    goods().nowEnergy = 10;
    OpenSide(0);
    season().ButtonFuntion("BATTLEBtn", "");
    EXPECT_TRUE(season().startStage) << "waiting for the queue";
    // Hiding stops the entry halfway, so startStage has to be cleared as well; left on, it would
    // make later presses do nothing, as a second press does during an entry.
    season().gameObject()->SetActive(false);
    season().gameObject()->SetActive(true);
    EXPECT_FALSE(season().startStage);
    net.ReplyAll();
    world.Step(2);
    EXPECT_FALSE(SceneSystem::Instance().isChanging()) << "the stopped entry changes no scene";
    season().ButtonFuntion("BATTLEBtn", "");
    EXPECT_TRUE(season().startStage);
}

} // namespace

} // namespace ui_SeasonPopupTest
