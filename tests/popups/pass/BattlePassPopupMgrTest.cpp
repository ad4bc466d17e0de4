/*
 * Seeds a score and the claimed counts, opens the lobby over them, presses buttons by name and
 * compares rows, gauges, badges and queued packets. The seeds come before the opening because the
 * screen draws its level and badges from them; a score changed later shows after the screen is
 * opened or closed again. Score and claimed count together decide what can be claimed: a level of
 * 3 with 1 claimed leaves two tiers. Claims, purchases and unlocks change the player data at once,
 * and their packets are read from the queue afterwards.
 */
#include "PassTest.h"

#include "common/GameStatic.h"
#include "engine/core/Debug.h"
#include "ui/UIEffectManager.h"

#include <algorithm>

namespace popups_pass_BattlePassPopupMgrTest {

namespace {

using WORDNAME = GlobalData::WORDNAME;

// The lobby's battle pass over the shipped battle-pass table (requirements 100, 200, .. 3000; free
// rewards gold, paid 1 tickets, paid 2 random hero pieces), the requests answered by a recording
// server.
class BattlePassPopupMgrTest : public pass::test::PassTest {
protected:
    // `counts` holds the claimed tiers of the free track, paid track 1 and paid track 2. The last
    // call throws away the packets of the lobby's own start, so a later Queued() shows just what
    // the test caused.
    void Open(int score = 0, std::array<int, 3> counts = {}) {
        SetBattleScore(score);
        SetBattleCounts(counts[0], counts[1], counts[2]);
        OpenLobby();
        Settle();
        Queued();
    }
    static int ShownRows() {
        const auto& rows = battlePass().scrollslots;
        return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r->activeSelf(); }));
    }
    static bool Badge(int index) { return battlePass().noticeObject.at(static_cast<std::size_t>(index))->activeSelf(); }
    static bool ClaimAllShown() { return ButtonShown(battlePass(), BattlePassPopupMgr::GetAllButton); }
    static bool Flag() { return GameStatic::notifys[static_cast<std::size_t>(Notifys::BattlePass)]; }
    // Claims run from the first tier without gaps, so a count of 3 means that rows 0 to 2 are
    // taken.
    static int Count(PassType type) { return Track(type).currentRewardCount; }
};

TEST_F(BattlePassPopupMgrTest, TheListHasOneRowPerTierAndTheFooterBelowTheLast) {
    Open();
    BattlePassPopupMgr& screen = battlePass();
    ASSERT_EQ(screen.scrollslots.size(), 30u);
    EXPECT_EQ(ShownRows(), 30);
    engine::RectTransform& content = *screen.scrollcontent;
    // Thirty rows and the footer share one parent, so the footer adds one to the child count and
    // takes sibling index 30.
    ASSERT_EQ(content.childCount(), 31);
    for (int tier = 0; tier < 30; ++tier) {
        EXPECT_EQ(content.GetChild(tier)->gameObject(), screen.scrollslots[tier].get()) << "rows in tier order";
        EXPECT_EQ(Text(Row(tier), 0), std::to_string(tier + 1));
        // A row is 154 high and placed by its middle: row 0 at -77, row 1 at -231, row 29 at
        // -4543.
        EXPECT_EQ(Row(tier).gameObject()->rectTransform()->anchoredPosition().y, -(154.0f * tier + 77.0f)) << tier;
    }
    engine::RectTransform& footer = *screen.uiObjs[BattlePassPopupMgr::Footer];
    EXPECT_EQ(footer.parent(), &content);
    EXPECT_EQ(footer.GetSiblingIndex(), 30);
    // The rows end at -4620, so the footer sits 216.3 below them, inside the extra 500 of the
    // content height.
    EXPECT_EQ(footer.anchoredPosition(), engine::Vector2(309.16f, -4836.3f));
    EXPECT_EQ(content.rect().height, 30 * 154.0f + 500.0f) << "the rows and the footer's room";
}

TEST_F(BattlePassPopupMgrTest, AShortTableIsReportedAtStartWithTheGaugeOnItsLastRow) {
    DataManager::Instance().battlePassInfos = Tiers({100, 200, 400});
    // The capture starts before the lobby opens because the report comes during the start;
    // afterwards it would see nothing.
    engine::LogCapture log;
    Open(200);
    EXPECT_EQ(log.Count(engine::LogType::Error, "\"BattlePass\" has 3 rows; it needs 30"), 1);
    EXPECT_EQ(battlePass().scrollslots.size(), 3u);
    // The gauge divides by the requirement of the last row there is: 200 of 400 is one half. A
    // fixed row 30 would reach past the end of this table.
    EXPECT_FLOAT_EQ(battlePass().images[BattlePassPopupMgr::MainGauge]->fillAmount(), 0.5f);
}

// The level rounds up between requirements: 100 is level 1, and 150 is already level 2 because it
// has passed tier 1's 100. The gauges do not round; they show the score over 3000 and stop at
// full, as 4200 shows. The percentage drops its fraction, so 3.33 reads 3.
TEST_F(BattlePassPopupMgrTest, TheLevelTheGaugesAndTheProgressLineFollowTheScore) {
    const struct Case {
        int score;
        int level;
        const char* digits;
        float fill;
        int percent;
    } cases[] = {
        {0, 0, "00", 0.0f, 0},      {100, 1, "01", 100.0f / 3000, 3}, {150, 2, "02", 150.0f / 3000, 5},
        {1500, 15, "15", 0.5f, 50}, {3000, 30, "30", 1.0f, 100},      {4200, 30, "30", 1.0f, 100},
    };
    Open();
    BattlePassPopupMgr& screen = battlePass();
    const std::string progress = Word(WORDNAME::WordUI, "Progress");
    for (const Case& c : cases) {
        SetBattleScore(c.score);
        // Setting the score touches the data alone; opening the screen again makes it recount the
        // level and redraw.
        screen.SetOpenPopUp();
        EXPECT_EQ(screen.currentReachReawrdCount, c.level) << c.score;
        EXPECT_EQ(Text(screen, BattlePassPopupMgr::LevelDigitsText), c.digits) << c.score;
        EXPECT_EQ(Text(screen, BattlePassPopupMgr::LevelText), std::to_string(c.level)) << c.score;
        EXPECT_FLOAT_EQ(screen.images[BattlePassPopupMgr::MainGauge]->fillAmount(), c.fill) << c.score;
        EXPECT_FLOAT_EQ(screen.images[BattlePassPopupMgr::ProgressGauge]->fillAmount(), c.fill) << c.score;
        EXPECT_EQ(Text(screen, BattlePassPopupMgr::ProgressText), progress + ": " + std::to_string(c.percent) + "/100 ")
            << c.score;
        // Rows count from 0, so level 2 lights rows 0 and 1 and leaves row 2 dark.
        for (int tier = 0; tier < 30; ++tier)
            EXPECT_EQ(Shown(Row(tier), BattlePassSlot::ReachedHighlight), tier < c.level)
                << c.score << " tier " << tier;
    }
    // A gauge at one half reads 50, whatever the score says.
    screen.images[BattlePassPopupMgr::ProgressGauge]->SetFillAmount(0.5f);
    // The last case left the score at 4200, which would read 100. The line takes its number from
    // the gauge's fill, so the gauge has to be set before this call.
    screen.SetProgressInfo();
    EXPECT_EQ(Text(screen, BattlePassPopupMgr::ProgressText), progress + ": 50/100 ");
    EXPECT_EQ(Text(screen, BattlePassPopupMgr::RemainingTimeText), Word(WORDNAME::WordUI, "RemainingTime") + ": 00");
}

TEST_F(BattlePassPopupMgrTest, TheFixedWordsFollowTheLanguage) {
    Open();
    BattlePassPopupMgr& screen = battlePass();
    for (GlobalData::LanguegeType language : {GlobalData::LanguegeType::kr, GlobalData::LanguegeType::en}) {
        // The screen stays open and is not opened again, so its texts have to follow the change by
        // themselves. Word() looks up the current language, which moves the expected words along.
        GlobalData::Instance().ChangeLangue(language);
        EXPECT_EQ(Text(screen, BattlePassPopupMgr::TitleText), Word(WORDNAME::WordUI, "SeasonPass") + "1");
        EXPECT_EQ(Text(screen, BattlePassPopupMgr::PassEndText), "00" + Word(WORDNAME::WordUI, "PassEnd"));
        EXPECT_EQ(Text(screen, BattlePassPopupMgr::BackText), Word(WORDNAME::WordUI, "GoBack"));
        EXPECT_EQ(Text(screen, BattlePassPopupMgr::CloseText), Word(WORDNAME::WordUI, "Close"));
        EXPECT_EQ(Text(screen, BattlePassPopupMgr::SeasonRewardText), Word(WORDNAME::WordUI, "GetSeasonReward"));
        EXPECT_EQ(Text(screen, BattlePassPopupMgr::GetAllText), Word(WORDNAME::WordUI, "GetAll"));
        // rfind from position 0 tests for a prefix; the percentage behind the word is left to the
        // score test.
        EXPECT_EQ(Text(screen, BattlePassPopupMgr::ProgressText).rfind(Word(WORDNAME::WordUI, "Progress"), 0), 0u);
    }
}

// The list scrolls to 154 times the level minus one. Score 850 is level 9 and gives 8 x 154 =
// 1232, score 100 is level 1 and gives 0, and level 0 gives -154.
TEST_F(BattlePassPopupMgrTest, OpeningScrollsToTheLevelAndTheLobbyButtonsOpenIt) {
    const struct Case {
        const char* button;
        int score;
        float y;
    } cases[] = {{"BattlePassBtn", 0, -154.0f}, {"BattlePassBtn2", 100, 0.0f}, {"BattlePassBtn", 850, 1232.0f}};
    Open();
    BattlePassPopupMgr& screen = battlePass();
    for (const Case& c : cases) {
        SetBattleScore(c.score);
        // The screen is shut first, so that the active state after the press is the work of the
        // button.
        screen.SetClosePopUp(0);
        Press(screen, c.button);
        EXPECT_TRUE(screen.popupActive()) << c.button;
        // Read before the list's first frame, in which a list pulled past its top springs back.
        screen.SetOpenPopUp();
        EXPECT_EQ(screen.scrollcontent->localPosition().y, c.y) << c.score;
    }
    Press(screen, "BackBtn");
    EXPECT_FALSE(screen.popupActive());
}

TEST_F(BattlePassPopupMgrTest, AClaimableTierRaisesTheBadgesAndClaimAllClearsThem) {
    // Score 250 is level 3 and no tier is claimed, so three free tiers wait.
    Open(250);
    BattlePassPopupMgr& screen = battlePass();
    EXPECT_TRUE(Badge(0));
    EXPECT_TRUE(Badge(1));
    EXPECT_TRUE(Flag());
    EXPECT_TRUE(ClaimAllShown());
    screen.SetOpenPopUp();
    Press(screen, "GetAllPassRewardBtn");
    // Badges, the global flag and the button all hang on the same question, whether a tier is left
    // to claim, so one claim has to clear all four.
    EXPECT_FALSE(Badge(0));
    EXPECT_FALSE(Badge(1));
    EXPECT_FALSE(Flag());
    EXPECT_FALSE(ClaimAllShown());
    EXPECT_EQ(Count(PassType::Battle0), 3);
    for (int tier = 0; tier < 3; ++tier)
        EXPECT_TRUE(Shown(Row(tier), BattlePassSlot::FirstClaimedMark)) << tier;
    EXPECT_FALSE(Shown(Row(3), BattlePassSlot::FirstClaimedMark));
    // Closing looks again, and a later score makes a tier claimable anew.
    SetBattleScore(301);
    // 301 is level 4 against 3 claimed tiers, so one is open again. A score of 300 would still be
    // level 3 and raise nothing.
    screen.SetClosePopUp(0);
    EXPECT_TRUE(Badge(0));
    EXPECT_TRUE(Flag());
}

TEST_F(BattlePassPopupMgrTest, AScoreOfNothingReachesNoRowAndOffersNothing) {
    Open(0);
    EXPECT_EQ(battlePass().currentReachReawrdCount, 0);
    // Level 0 has to leave row 0 dark too, which catches a count that starts at one.
    for (int tier = 0; tier < 30; ++tier)
        EXPECT_FALSE(Shown(Row(tier), BattlePassSlot::ReachedHighlight)) << tier;
    EXPECT_FALSE(ClaimAllShown());
    EXPECT_FALSE(Badge(0));
    EXPECT_FALSE(Badge(1));
    EXPECT_FALSE(Flag());
}

TEST_F(BattlePassPopupMgrTest, ClaimAllPushesTheThreeTracksAndAnnouncesTheGoldAndGems) {
    // Free tier 5 gives 30 gems here; free tiers 1 to 4 and 6 give gold.
    (*DataManager::Instance().battlePassInfos)[4]->rewardInfo[0] =
        std::make_shared<RewardInfo>(RewardType::Money, 1, 30);
    data().seasonData[0].seasonNumber = 7;
    data().userInfo.isBattlePass = {true, false};
    // Score 550 is level 6. One free tier is already taken, so the claim covers free tiers 2 to 6
    // and paid-1 tiers 1 to 6, while paid track 2 is not owned and stays at 0.
    Open(550, {1, 0, 0});
    BattlePassPopupMgr& screen = battlePass();
    const int gold = goods().gold;
    const int gems = goods().vel;
    screen.SetOpenPopUp();
    Press(screen, "GetAllPassRewardBtn");
    const std::vector<NetWorkServeDatas> queued = Queued();
    const NetWorkServeDatas* push = Find(queued, NetWorkURLType::POST_UseBattlePassInfo);
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(FindNetWorkEndpoint(push->netWorkURLType)->path, "/user/setBattlePassInfo");
    EXPECT_EQ(push->hTTPMethodsType, HTTPMethods::POST);
    // The names in the body are shifted against PassType: the suffix 0 is paid track 1, the suffix
    // 1 is paid track 2, and the free track has keys of its own ending in Free. Comparing the
    // dumps checks the order of the keys as well as the values.
    EXPECT_EQ(Body(*push).dump(), nlohmann::ordered_json({{"seasonN", 7},
                                                          {"battlePassExp0", 550},
                                                          {"battlePassExp1", 550},
                                                          {"rewardCount0", 6},
                                                          {"rewardCount1", 0},
                                                          {"battlePassExpFree", 550},
                                                          {"rewardCountFree", 6}})
                                      .dump());
    // Find returns a pointer into `queued`, so comparing addresses shows the position of the
    // packet. The vector has to stay unchanged while `push` is in use.
    EXPECT_EQ(push, &queued.back()) << "the pass state goes after the rewards it granted";
    RewardPopup& popup = *RewardPopup::Instanse();
    EXPECT_TRUE(popup.popupActive());
    // Tier 1 was claimed before and tier 5 now gives gems, so 3100 gold is left. A popup that
    // added up the whole track would show more.
    EXPECT_EQ(popup.gold, 600 + 700 + 800 + 1000) << "free tiers 2 to 4 and 6";
    EXPECT_EQ(popup.vel, 30) << "free tier 5";
    EXPECT_EQ(popup.scrollslots.size(), 5u + 6u) << "free tiers 2 to 6, paid-1 tiers 1 to 6";
    EXPECT_EQ(goods().gold, gold + popup.gold);
    EXPECT_EQ(goods().vel, gems + 30);
    // Closing the rewards flies the announced gold and gems.
    const auto flying = [] {
        int icons = 0;
        // Icons are kept per kind and reused, so an active object, not a mere entry, tells that
        // one is in flight; empty entries are skipped.
        for (const auto& kind : UIEffectManager::Instance().goods)
            for (const auto& icon : kind)
                icons += icon && icon->gameObject()->activeSelf() ? 1 : 0;
        return icons;
    };
    world.Step(120);
    popup.ButtonFuntion("DoneBtn", "");
    world.Step(20);
    EXPECT_GT(flying(), 0);
}

TEST_F(BattlePassPopupMgrTest, ClaimAllWithNothingNewOpensNoRewardsButSendsThePassState) {
    data().userInfo.isBattlePass = {true, true};
    Open(250, {3, 3, 3});
    BattlePassPopupMgr& screen = battlePass();
    // GetReward is called directly because the button is hidden when there is nothing to claim.
    // All tracks stand at 3 with level 3, so no reward packet joins the pass state.
    screen.GetReward();
    const std::vector<NetWorkServeDatas> queued = Queued();
    EXPECT_EQ(Endpoints(queued), std::vector<NetWorkURLType>{NetWorkURLType::POST_UseBattlePassInfo});
    EXPECT_FALSE(RewardPopup::Instanse()->popupActive());
}

TEST_F(BattlePassPopupMgrTest, WithPaidTwoOwnedAndPaidOneNotClaimAllLeavesPaidOne) {
    // The first flag is paid track 1 and the second is paid track 2. They are independent: owning
    // the second does not bring the first.
    data().userInfo.isBattlePass = {false, true};
    Open(250, {1, 1, 0});
    const int tickets = goods().tiket[1];
    battlePass().GetReward();
    EXPECT_EQ(Count(PassType::Battle0), 3);
    EXPECT_EQ(Count(PassType::Battle1), 1) << "paid track 1 is not owned";
    EXPECT_EQ(Count(PassType::Battle2), 3);
    EXPECT_EQ(goods().tiket[1], tickets) << "tier 1's paid-1 ticket is not granted";
    // Two slots come from the free track going from 1 to 3, three from paid track 2 going from 0
    // to 3.
    EXPECT_EQ(RewardPopup::Instanse()->scrollslots.size(), 2u + 3u);
    for (int tier = 0; tier < 3; ++tier) {
        // Paid track 1 has a count of 1, yet not even row 0 shows its claimed mark, because the
        // track is not owned.
        EXPECT_FALSE(Shown(Row(tier), BattlePassSlot::FirstClaimedMark + 1)) << tier;
        EXPECT_TRUE(Shown(Row(tier), BattlePassSlot::FirstClaimedMark + 2)) << tier;
    }
}

TEST_F(BattlePassPopupMgrTest, BuyingPaidTrackTwoUnlocksItsRowsWithNoPayment) {
    data().seasonData[0].seasonNumber = 3;
    Open(250, {3, 0, 0});
    BattlePassPopupMgr& screen = battlePass();
    screen.SetOpenPopUp();
    const int gems = goods().vel;
    Press(screen, "GetPass2Btn");
    // The index counts from 0 and matches the flag in isBattlePass, so the button for pass 2
    // stores 1.
    EXPECT_EQ(screen.passBuyIndex, 1);
    EXPECT_TRUE(screen.pass_BuyPopup->activeSelf());
    EXPECT_EQ(Text(screen, BattlePassPopupMgr::BuyTitleText), Word(WORDNAME::WordUI, "PremiumPass2"));
    Press(screen, "PassBuyBtn");
    EXPECT_FALSE(screen.pass_BuyPopup->activeSelf());
    GlobalData::Instance().ChangeLangue(GlobalData::LanguegeType::jp);
    EXPECT_FALSE(screen.pass_BuyPopup->activeSelf()) << "a new language refills the panel, it does not open it";
    EXPECT_EQ(data().userInfo.isBattlePass, (std::array<bool, 2>{false, true}));
    EXPECT_EQ(goods().vel, gems) << "no payment";
    const std::vector<NetWorkServeDatas> queued = Queued();
    ASSERT_EQ(Endpoints(queued), std::vector<NetWorkURLType>{NetWorkURLType::POST_UseBattlePass});
    EXPECT_EQ(FindNetWorkEndpoint(queued[0].netWorkURLType)->path, "/user/setBattlePass");
    EXPECT_EQ(Body(queued[0]).dump(),
              nlohmann::ordered_json({{"seasonN", 3}, {"buyBattlePass0", false}, {"buyBattlePass1", true}}).dump());
    for (int tier = 0; tier < 30; ++tier) {
        EXPECT_FALSE(Shown(Row(tier), BattlePassSlot::Paid2Lock)) << tier;
        EXPECT_TRUE(Shown(Row(tier), BattlePassSlot::Paid1Lock)) << tier;
        // Paid track 2 has no claims yet, so all three tiers reached at score 250 become claimable
        // at once.
        EXPECT_EQ(Shown(Row(tier), BattlePassSlot::FirstClaimableMark + 2), tier < 3) << tier;
    }
    // The free track was fully claimed at 3 of 3, so the button appears because of the new track
    // alone.
    EXPECT_TRUE(ClaimAllShown());
    // The panel's close button offers nothing.
    Press(screen, "GetPass1Btn");
    EXPECT_EQ(screen.passBuyIndex, 0);
    Press(screen, "CloseBtn");
    // -1 means that no pass is on offer, so an index left over from a closed panel cannot be
    // bought.
    EXPECT_EQ(screen.passBuyIndex, -1);
    EXPECT_FALSE(screen.pass_BuyPopup->activeSelf());
    // Closing the screen hides a panel left open.
    Press(screen, "GetPass1Btn");
    screen.SetClosePopUp(0);
    EXPECT_FALSE(screen.pass_BuyPopup->activeSelf());
    EXPECT_FALSE(screen.popupActive());
}

TEST_F(BattlePassPopupMgrTest, TheUnlockSitsOnTheNextTierAndBuysItsScoreForFiftyGems) {
    data().seasonData[0].seasonNumber = 2;
    Open(150);
    BattlePassPopupMgr& screen = battlePass();
    screen.SetOpenPopUp();
    // The rows start with the screen's first frame shown.
    world.Step();
    const auto unlocks = [] {
        std::vector<int> tiers;
        // All rows are searched and each hit is kept, so the comparison also proves that there is
        // a single unlock.
        for (int tier = 0; tier < 30; ++tier)
            if (ButtonShown(Row(tier), BattlePassSlot::UnlockButton)) tiers.push_back(tier);
        return tiers;
    };
    EXPECT_EQ(unlocks(), std::vector<int>{2}) << "level 2: on tier 2, the first not reached";

    goods().vel = 49;
    Press(Row(2), "UnlockBtn");
    // The price is checked before anything changes: score, gems and queue are all as they were.
    EXPECT_TRUE(Queued().empty()) << "49 gems buy nothing";
    EXPECT_EQ(goods().vel, 49);
    EXPECT_EQ(Track(PassType::Battle0).currentPassScore, 150);

    goods().vel = 50;
    Press(Row(2), "UnlockBtn");
    // The three tracks share one score, so the unlock has to raise each of them; raising the free
    // one alone would let the paid rows fall behind.
    for (PassType type : {PassType::Battle0, PassType::Battle1, PassType::Battle2})
        EXPECT_EQ(Track(type).currentPassScore, 200) << static_cast<int>(type);
    EXPECT_EQ(goods().vel, 0);
    const std::vector<NetWorkServeDatas> queued = Queued();
    // The pass state goes out before the money. Both bodies already hold the new values, 200 and
    // 0, so the data is changed before the packets are built.
    EXPECT_EQ(Endpoints(queued),
              (std::vector<NetWorkURLType>{NetWorkURLType::POST_UseBattlePassInfo, NetWorkURLType::POST_UseMoneys}));
    EXPECT_EQ(Body(queued[0])["battlePassExpFree"], 200);
    EXPECT_EQ(FindNetWorkEndpoint(queued[1].netWorkURLType)->path, "/user/setMoney");
    EXPECT_EQ(Body(queued[1])["vel"], 0);
    // 200 is tier 2's requirement: still level 2, the unlock stays. One more reaches level 3.
    EXPECT_EQ(screen.currentReachReawrdCount, 2);
    // The first purchase spent all the gems, so the balance is filled up again; 60 covers the
    // price of 50.
    goods().vel = 60;
    Press(Row(2), "UnlockBtn");
    EXPECT_EQ(screen.currentReachReawrdCount, 3) << "the screen redraws at the level it now reaches";
    // Level 3 lights row 2, so the unlock leaves it and moves on to row 3, again the first row not
    // reached.
    EXPECT_EQ(unlocks(), std::vector<int>{3});
    EXPECT_TRUE(Shown(Row(2), BattlePassSlot::ReachedHighlight));
    EXPECT_EQ(Text(screen, BattlePassPopupMgr::LevelDigitsText), "03");
}

} // namespace

} // namespace popups_pass_BattlePassPopupMgrTest
