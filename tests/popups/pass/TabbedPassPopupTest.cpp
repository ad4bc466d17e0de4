/*
 * Drives the chapter and level pass screens the way a player does: open, switch tab, buy, claim
 * and close, with a recording server answering their requests. Each test loops over cases that
 * name a pass, so both screens are held to the same rules with their own step, tab count and
 * request keys. A score gives a level over the whole table, while a tab shows ten tiers of it and
 * has its own pair of paid tracks. Scores, flags and counts are shared data that outlive a case,
 * so the tests reset them, or close the screen, where the next case needs it.
 */
#include "TabbedPassTest.h"

#include "network/NetWorkManager.h"

namespace popups_pass_TabbedPassPopupTest {

namespace {

using pass::test::TabbedPass;
using pass::test::TabbedPasses;
using WORDNAME = GlobalData::WORDNAME;

// References rather than copies, because some tests tell the passes apart by comparing addresses
// with these.
const TabbedPass& Chapter = TabbedPasses[0];
const TabbedPass& Level = TabbedPasses[1];

// The chapter pass and the level pass in the lobby over the shipped tables (the chapter pass's
// requirements 5, 10, .. 200 on four tabs, the level pass's 2, 4, .. 100 on five), their requests
// answered by a recording server.
class TabbedPassPopupTest : public pass::test::TabbedPassTest {
protected:
    // The request in flight ends: answered, or failed for good.
    void Answer(bool success) {
        // The last request sent is read only after GetServerData(). The opening sends its requests
        // one at a time, so the last one sent is the one to end.
        NetWorkManager::Instance().GetServerData();
        NetWorkManager::Instance().FinishRequest(net.sent.back(), success, success ? 200 : 500);
    }
    // The sum of the ticket counts of Tiers() on one track over the tiers below `level`.
    static int TicketsBelow(int level, int track) {
        // Mirrors the counts Tiers() hands out and must change with them. For level 3 on track 1
        // it adds 2 + 12 + 22 = 36.
        int sum = 0;
        for (int tier = 0; tier < level; ++tier)
            sum += 10 * tier + track + 1;
        return sum;
    }
    static std::vector<int> Requirements(int tiers, int step) {
        // Evenly spaced requirements starting at one step: 40 tiers of step 5 run from 5 to 200,
        // and 50 tiers of step 2 from 2 to 100.
        std::vector<int> requirements;
        for (int tier = 0; tier < tiers; ++tier)
            requirements.push_back(step * (tier + 1));
        return requirements;
    }
};

TEST_F(TabbedPassPopupTest, TheTabsShownFollowTheScoreAndTextThreeNamesIt) {
    // The expected counts fit score / 30 + 1, capped at the number of tabs: 29 gives 1, 30 gives
    // 2, and 120 would give 5 but the chapter pass has only 4. The pairs around 30, 120 and 150
    // guard the edges of that division.
    const struct Case {
        const TabbedPass& pass;
        int score;
        int tabs;
    } cases[] = {
        {Chapter, 0, 1}, {Chapter, 29, 1}, {Chapter, 30, 2}, {Chapter, 119, 4}, {Chapter, 120, 4}, {Chapter, 400, 4},
        {Level, 1, 1},   {Level, 29, 1},   {Level, 30, 2},   {Level, 149, 5},   {Level, 150, 5},   {Level, 300, 5},
    };
    OpenLobbySettled();
    for (const Case& c : cases) {
        TabbedPassPopup& screen = Screen(c.pass);
        c.pass.setScore(c.score);
        Open(c.pass);
        EXPECT_EQ(ShownTabs(screen), c.tabs) << c.pass.screen << " at " << c.score;
        // The count alone would also accept a gap; this makes sure that the tabs shown are the
        // first ones.
        for (int tab = 0; tab < c.tabs; ++tab)
            EXPECT_TRUE(screen.toggles[static_cast<std::size_t>(tab)]->gameObject()->activeSelf()) << tab;
        EXPECT_EQ(Text(screen, TabbedPassPopup::ScoreText),
                  Word(WORDNAME::WordUI, c.pass.scoreWord) + std::to_string(c.score))
            << c.pass.screen;
        // The 100 is a fixed part of the text for both passes, so a score of 400 reads "400/100 ".
        EXPECT_EQ(Text(screen, PassPopup::ProgressText),
                  Word(WORDNAME::WordUI, "Progress") + ": " + std::to_string(c.score) + "/100 ")
            << c.pass.screen;
        // Closed again so that the next case goes through a full opening and redraw with its own
        // score.
        screen.SetClosePopUp(0);
    }
}

TEST_F(TabbedPassPopupTest, TheLevelFollowsTheScoreAndDecidesWhatIsClaimable) {
    // Nothing has been claimed in these cases, so a pass is claimable as soon as its level is
    // above 0.
    const struct Case {
        const TabbedPass& pass;
        int score;
        int level;
        bool claimable;
    } cases[] = {
        // Campaign stage 0 reaches nothing; account level 1 reaches tier 1, which asks for level 2.
        {Chapter, 0, 0, false},
        {Level, 1, 1, true},
        {Chapter, 5, 1, true},
        {Chapter, 6, 2, true},
        {Level, 100, 50, true},
        // A score past the last requirement reaches every tier.
        {Chapter, 250, 40, true},
    };
    OpenLobbySettled();
    for (const Case& c : cases) {
        TabbedPassPopup& screen = Screen(c.pass);
        c.pass.setScore(c.score);
        Open(c.pass);
        EXPECT_EQ(screen.currentuserPassLevel, c.level) << c.pass.screen << " at " << c.score;
        // The redraw copies the score into the free track, and the level is worked out from it.
        EXPECT_EQ(Track(c.pass, 0).currentPassScore, c.score) << "the free track follows the score";
        EXPECT_EQ(ButtonShown(screen, PassPopup::GetAllButton), c.claimable) << c.pass.screen << " at " << c.score;
        // The claim button, both badges, the pass's own flag and the top bar's flag must agree. If
        // one is refreshed on another path, this is where it drifts apart.
        EXPECT_EQ(Badge(screen, 0), c.claimable);
        EXPECT_EQ(Badge(screen, 1), c.claimable);
        EXPECT_EQ(Flag(c.pass), c.claimable);
        EXPECT_EQ(TopBarFlag(c.pass), c.claimable);
        // Tab 0 is open, so the row number is the tier number and the rows below the level are
        // lit; at level 40 all ten are.
        for (int row = 0; row < TabbedPassPopup::RowsPerTab; ++row)
            EXPECT_EQ(Shown(RowOf(screen, row), BattlePassSlot::ReachedHighlight), row < c.level) << row;
        screen.SetClosePopUp(0);
    }
}

// Each redraw puts the list at the row of the last tier reached: level x 154 - tab x 1540 - 154.
TEST_F(TabbedPassPopupTest, ATabStandsAtTheLastTierReached) {
    // The level counts over all tabs, so on an early tab the position can lie beyond the ten rows.
    // Level 23 gives 3542 - 154 = 3388 on tab 0, 1848 on tab 1 and 308 on tab 2, where it is the
    // third row.
    const struct Case {
        const TabbedPass& pass;
        int score;
        // The level the score reaches.
        int level;
        int tab;
    } cases[] = {
        {Chapter, 112, 23, 0}, {Chapter, 112, 23, 1}, {Chapter, 112, 23, 2}, {Chapter, 0, 0, 0},
        {Level, 95, 48, 3},    {Level, 95, 48, 4},    {Level, 5, 3, 0},
    };
    OpenLobbySettled();
    for (const Case& c : cases) {
        TabbedPassPopup& screen = Screen(c.pass);
        c.pass.setScore(c.score);
        Open(c.pass);
        // Read right after the redraw, before a list pulled past its ends springs back.
        screen.SetBattlePass(c.tab);
        // Ten rows of 154 make the 1540 taken off for each tab before the open one. Level 48 on
        // tab 4 gives 7392 - 6160 - 154 = 1078, its eighth row.
        EXPECT_EQ(screen.scrollcontent->localPosition().y,
                  154.0f * static_cast<float>(c.level) - 1540.0f * static_cast<float>(c.tab) - 154.0f)
            << c.pass.screen << " at " << c.score << " on tab " << c.tab;
        screen.SetClosePopUp(0);
    }
}

TEST_F(TabbedPassPopupTest, OpeningAsksTheServerAndShowsOnTabZeroOnlyAfterTheLastReply) {
    for (const TabbedPass& pass : TabbedPasses) {
        SCOPED_TRACE(pass.screen);
        // A score of 90 shows four tabs, so tab 2, used below, is one the player could have left
        // open.
        pass.setScore(90);
        OpenLobbySettled();
        data().seasonData[0].seasonNumber = 9;
        TabbedPassPopup& screen = Screen(pass);
        std::vector<NetWorkURLType> answered;
        // Each callback notes its request and checks the screen while that reply is being given,
        // so even at the last one the screen must still be shut.
        for (NetWorkURLType type : pass.opening)
            net.replies[type] = [&screen, &answered, type] {
                answered.push_back(type);
                EXPECT_FALSE(screen.popupActive()) << "shut until the last reply is in";
            };
        // Left on another tab, it comes back on tab 0.
        screen.toggles[2]->SetIsOn(true);
        ASSERT_EQ(screen.currentIndex, 2);
        // This only starts the chain of requests. The screen opens when Queued() below lets the
        // server answer them.
        screen.SetOpenPopUp();
        EXPECT_FALSE(screen.popupActive());
        const std::vector<NetWorkServeDatas> queued = Queued();
        EXPECT_EQ(Endpoints(queued), pass.opening);
        EXPECT_EQ(answered, pass.opening) << "each sent once the one before is answered";
        for (const NetWorkServeDatas& request : queued) {
            EXPECT_EQ(request.hTTPMethodsType, HTTPMethods::POST);
            // Compared as text, so a key too many or a changed order fails as well.
            EXPECT_EQ(Body(request).dump(), nlohmann::ordered_json({{"seasonN", 9}}).dump());
        }
        EXPECT_TRUE(screen.popupActive());
        EXPECT_EQ(screen.currentIndex, 0);
        // The toggles are checked besides the index, since a tab could be drawn while another one
        // still looks selected.
        EXPECT_TRUE(screen.toggles[0]->isOn());
        EXPECT_FALSE(screen.toggles[2]->isOn());
        // The callbacks hold references to this round's locals and must be gone before the next
        // round sends anything.
        net.replies.clear();
    }
    EXPECT_EQ(FindNetWorkEndpoint(NetWorkURLType::Post_GetChapterPass)->path, "/user/getIsChapterPass");
    EXPECT_EQ(FindNetWorkEndpoint(NetWorkURLType::Post_GetGrowPassInfo)->path, "/user/getGrowPassInfo");
    EXPECT_EQ(FindNetWorkEndpoint(NetWorkURLType::POST_GrowPass)->path, "/user/getIsGrowPass");
}

TEST_F(TabbedPassPopupTest, ARequestOfTheOpeningThatFailsForGoodLeavesTheScreenShut) {
    const struct Case {
        const TabbedPass& pass;
        // The request of the opening that fails; those before it are answered.
        int failing;
    } cases[] = {{Chapter, 0}, {Level, 0}, {Level, 1}};
    // In the last case the first request is answered and the second fails, so two requests are
    // sent in all. In the other two the first one fails and nothing follows it.
    for (const Case& c : cases) {
        OpenLobbySettled();
        TabbedPassPopup& screen = Screen(c.pass);
        const std::size_t before = net.sent.size();
        screen.SetOpenPopUp();
        for (int step = 0; step < c.failing; ++step)
            Answer(true);
        Answer(false);
        world.Step(3);
        EXPECT_FALSE(screen.popupActive()) << c.pass.screen << " failing at " << c.failing;
        EXPECT_EQ(net.sent.size(), before + static_cast<std::size_t>(c.failing) + 1) << "the chain stops";
        // A failed opening must also give back its place in the load count.
        EXPECT_TRUE(NetWorkManager::Instance().currentLoadCountIsZero());
        // The failure must leave no state behind that blocks the next try; here every request is
        // answered and the screen opens.
        screen.SetOpenPopUp();
        Queued();
        EXPECT_TRUE(screen.popupActive()) << "a later opening goes through";
    }
}

TEST_F(TabbedPassPopupTest, TheStartUpAsksForThePassInfoAndRedrawsWhenItIsIn) {
    for (const TabbedPass& pass : TabbedPasses) {
        SCOPED_TRACE(pass.screen);
        // The flags are static and would carry over from the pass before, which would spoil the
        // check that the flag is still off before the reply.
        GameStatic::notifys.fill(false);
        pass.setScore(12);
        data().seasonData[0].seasonNumber = 5;
        // Three scores and three claimed counts, each in track order: one free tier is claimed and
        // no paid one.
        ReplyWith(pass.infoRequest, InfoReply(pass, {3, 3, 3}, {1, 0, 0}));
        OpenLobby();
        TabbedPassPopup& screen = Screen(pass);
        // The lobby is opened without settling, so the start-up request is still waiting at this
        // point.
        EXPECT_EQ(Text(RowOf(screen, 0), 0), "") << "no row is drawn before the reply";
        EXPECT_FALSE(Flag(pass));
        const std::vector<NetWorkServeDatas> queued = Queued();
        const NetWorkServeDatas* info = Find(queued, pass.infoRequest);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(Body(*info).dump(), nlohmann::ordered_json({{"seasonN", 5}}).dump());
        world.Step();
        EXPECT_FALSE(screen.popupActive()) << "starting does not open it";
        EXPECT_EQ(Track(pass, 0).currentRewardCount, 1);
        // The label of row 0 is the requirement of the first tier, 5 for the chapter pass and 2
        // for the level pass.
        EXPECT_EQ(Text(RowOf(screen, 0), 0), std::string(pass.tracks[0] == PassType::Stage0 ? "5" : "2"));
        EXPECT_TRUE(Shown(RowOf(screen, 0), BattlePassSlot::FirstClaimedMark));
        EXPECT_FALSE(Shown(RowOf(screen, 1), BattlePassSlot::FirstClaimedMark));
        // Score 12 reaches level 3 or 6, while only one free tier is claimed.
        EXPECT_TRUE(Flag(pass)) << "tier 2 waits on the free track";
        EXPECT_TRUE(TopBarFlag(pass));
        net.replies.clear();
    }
}

TEST_F(TabbedPassPopupTest, APaidTrackOwnedOnALaterTabClaimsItsTiersOverEveryTab) {
    // Flags are laid out as all tabs of paid track 1, then all tabs of paid track 2. The flag is
    // (track - 1) x tabs + tab: track 2 on tab 3 of the level pass is 5 + 3 = 8.
    const struct Case {
        const TabbedPass& pass;
        int tab;
        // The ownership flag set, and the paid track it is.
        int flag;
        int track;
        int score;
        int level;
    } cases[] = {
        // Stage 112 reaches tier 23 (115): tiers 0 to 22 of tabs 0, 1 and 2.
        {Chapter, 2, 2, 1, 112, 23},
        // Level 95 reaches tier 48 (96): tiers 0 to 47 of tabs 0 to 4; tab 3 is the last shown.
        {Level, 3, 8, 2, 95, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass.screen);
        // These tables ask for the same scores as the shipped ones, but their ticket counts tell
        // tier and track, so a skipped or doubled tier changes the sum.
        DataManager::Instance().stagePassInfos = Tiers(Requirements(40, 5));
        DataManager::Instance().levelPassInfos = Tiers(Requirements(50, 2));
        c.pass.owned(c.flag) = true;
        c.pass.setScore(c.score);
        OpenLobbySettled();
        TabbedPassPopup& screen = Screen(c.pass);
        Open(c.pass);
        ASSERT_TRUE(screen.toggles[static_cast<std::size_t>(c.tab)]->gameObject()->activeSelf()) << "shown";
        screen.toggles[static_cast<std::size_t>(c.tab)]->SetIsOn(true);
        ASSERT_EQ(screen.currentIndex, c.tab);
        ASSERT_EQ(screen.currentuserPassLevel, c.level);
        const std::array<int, 4> tickets = goods().tiket;
        Press(screen, "GetAllPassRewardBtn");
        // The paid tracks are 1 and 2, so 3 minus one of them gives the other.
        const int other = 3 - c.track;
        EXPECT_EQ(Track(c.pass, 0).currentRewardCount, c.level);
        EXPECT_EQ(Track(c.pass, c.track).currentRewardCount, c.level);
        EXPECT_EQ(Track(c.pass, other).currentRewardCount, 0) << "not owned on this tab";
        EXPECT_EQ(goods().tiket[0], tickets[0] + TicketsBelow(c.level, 0));
        // At level 23 on track 1 this is 10 x 253 + 23 x 2 = 2576 tickets. Counting only the tiers
        // of the open tab would fall far short.
        EXPECT_EQ(goods().tiket[static_cast<std::size_t>(c.track)],
                  tickets[static_cast<std::size_t>(c.track)] + TicketsBelow(c.level, c.track))
            << "every tier below the level, those of the tabs before included";
        EXPECT_EQ(goods().tiket[static_cast<std::size_t>(other)], tickets[static_cast<std::size_t>(other)]);
        // One entry for each tier on each of the two claimed tracks: 46 for the chapter pass and
        // 96 for the level pass.
        EXPECT_EQ(RewardPopup::Instanse()->scrollslots.size(), 2u * static_cast<std::size_t>(c.level));
        for (int row = 0; row < TabbedPassPopup::RowsPerTab; ++row) {
            // A row stands for tier 10 x tab + row. On tab 2 the rows are tiers 20 to 29 and only
            // the first three are below level 23; on tab 3 of the level pass all ten are below 48.
            const int tier = TabbedPassPopup::RowsPerTab * c.tab + row;
            const BattlePassSlot& slot = RowOf(screen, row);
            EXPECT_EQ(Shown(slot, BattlePassSlot::FirstClaimedMark), tier < c.level) << tier;
            EXPECT_EQ(Shown(slot, BattlePassSlot::FirstClaimedMark + c.track), tier < c.level) << tier;
            EXPECT_FALSE(Shown(slot, BattlePassSlot::FirstClaimedMark + other)) << tier;
        }
        RewardPopup::Instanse()->SetClosePopUp(0);
    }
}

TEST_F(TabbedPassPopupTest, BuyingATrackOnATabSetsItsFlagAndSendsTheWholeSetWithNoPayment) {
    const struct Case {
        const TabbedPass& pass;
        int tab;
        const char* button;
        int flag;
        const char* key;
    } cases[] = {
        {Chapter, 1, "GetPass2Btn", 5, "buyChapterPass2_1"},
        {Chapter, 3, "GetPass1Btn", 3, "buyChapterPass1_3"},
        {Level, 1, "GetPass2Btn", 6, "buyGrowPass2_1"},
        {Level, 4, "GetPass1Btn", 4, "buyGrowPass1_4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Every case expects exactly one flag set, so the purchase of the case before has to be
        // undone first.
        data().userInfo.isStagePass.fill(false);
        data().userInfo.isLevelPass.fill(false);
        data().seasonData[0].seasonNumber = 4;
        // Enough for every tab of both passes to be shown, the last one included.
        c.pass.setScore(150);
        OpenLobbySettled();
        TabbedPassPopup& screen = Screen(c.pass);
        Open(c.pass);
        screen.toggles[static_cast<std::size_t>(c.tab)]->SetIsOn(true);
        Press(screen, c.button);
        const bool second = std::string(c.button) == "GetPass2Btn";
        // The index is the first flag of the chosen paid track, 0 or the number of tabs. The open
        // tab is added when buying: 4 + 1 = 5 for the second track on tab 1 of the chapter pass.
        EXPECT_EQ(screen.passBuyIndex, second ? c.pass.tabs : 0);
        EXPECT_TRUE(screen.pass_BuyPopup->activeSelf());
        EXPECT_EQ(Text(screen, PassPopup::BuyTrackText),
                  Word(WORDNAME::WordUI, second ? "PremiumPass2" : "PremiumPass1"));
        const int gems = goods().vel;
        Press(screen, "PassBuyBtn");
        EXPECT_FALSE(screen.pass_BuyPopup->activeSelf());
        EXPECT_EQ(goods().vel, gems) << "no payment";
        // Checks every flag, so a purchase that also set a neighbour or the same tab of the other
        // track would fail.
        for (int flag = 0; flag < 2 * c.pass.tabs; ++flag)
            EXPECT_EQ(c.pass.owned(flag), flag == c.flag) << flag;
        const std::vector<NetWorkServeDatas> queued = Queued();
        ASSERT_EQ(Endpoints(queued), std::vector<NetWorkURLType>{c.pass.buyPush});
        nlohmann::ordered_json expected{{"seasonN", 4}};
        // The keys must be added track by track and tab by tab, because the bodies are compared as
        // text in the order sent.
        for (int track = 1; track <= 2; ++track)
            for (int tab = 0; tab < c.pass.tabs; ++tab) {
                const std::string key = std::string(c.pass.buyKey) + std::to_string(track) + "_" + std::to_string(tab);
                expected[key] = key == c.key;
            }
        EXPECT_EQ(Body(queued[0]).dump(), expected.dump());
        const int lock = second ? BattlePassSlot::Paid2Lock : BattlePassSlot::Paid1Lock;
        for (int row = 0; row < TabbedPassPopup::RowsPerTab; ++row)
            EXPECT_FALSE(Shown(RowOf(screen, row), lock)) << "the rows of tab " << c.tab << " unlock";
        screen.toggles[0]->SetIsOn(true);
        // No case buys on tab 0, so the lock must come back there: the rows follow the flag of the
        // tab that is open.
        EXPECT_TRUE(Shown(RowOf(screen, 0), lock)) << "tab 0 has its own track";
        // The panel's close button buys nothing.
        Press(screen, "GetPass1Btn");
        Press(screen, "CloseBtn");
        // -1 means that no track is chosen; a choice left standing after closing could be bought
        // by a later press.
        EXPECT_EQ(screen.passBuyIndex, -1);
        EXPECT_FALSE(screen.pass_BuyPopup->activeSelf());
        EXPECT_TRUE(Queued().empty());
    }
    EXPECT_EQ(FindNetWorkEndpoint(NetWorkURLType::Post_SetChapterPass)->path, "/user/setChapterPass");
    EXPECT_EQ(FindNetWorkEndpoint(NetWorkURLType::Post_GrowPass)->path, "/user/setGrowPass");
}

TEST_F(TabbedPassPopupTest, EachRowIsLabelledWithItsTiersRequirementAndEachTabWithItsRange) {
    for (const TabbedPass& pass : TabbedPasses) {
        // Both passes show all their tabs at this score, so each can be selected in turn.
        pass.setScore(200);
        OpenLobbySettled();
        TabbedPassPopup& screen = Screen(pass);
        Open(pass);
        const PassTracks::Tiers& tiers = screen.Pass(0).TierList();
        for (int tab = 0; tab < pass.tabs; ++tab) {
            screen.toggles[static_cast<std::size_t>(tab)]->SetIsOn(true);
            for (int row = 0; row < TabbedPassPopup::RowsPerTab; ++row) {
                const int tier = TabbedPassPopup::RowsPerTab * tab + row;
                EXPECT_EQ(Text(RowOf(screen, row), 0),
                          std::to_string(tiers[static_cast<std::size_t>(tier)]->reachScore))
                    << pass.screen << " tier " << tier;
            }
            // A tab's range runs from the requirement of its first tier, 10 x tab, to that of its
            // last, 10 x tab + 9.
            EXPECT_EQ(Text(screen, PassPopup::FirstTabText + tab),
                      std::to_string(tiers[static_cast<std::size_t>(10 * tab)]->reachScore) + "-" +
                          std::to_string(tiers[static_cast<std::size_t>(10 * tab + 9)]->reachScore));
        }
        // Tab 1 of the chapter pass starts at stage 55, not at tier 11.
        if (&pass == &Chapter) {
            // Tier index 10 asks for 5 x 11 = 55 and index 19 for 5 x 20 = 100.
            EXPECT_EQ(Text(screen, PassPopup::FirstTabText + 1), "55-100");
        }
    }
}

TEST_F(TabbedPassPopupTest, TheRepliesSetTheOwnershipFlagsAndTheThreeTracks) {
    const struct Case {
        const TabbedPass& pass;
        // A flag owned before, kept by a reply that says false.
        int ownedBefore;
        // Paid track and tab of the one key the reply sets to true: {2, 1} on four tabs is flag 4
        // + 1 = 5, and {2, 3} on five tabs is 5 + 3 = 8.
        std::pair<int, int> trueKey;
        int flag;
    } cases[] = {{Chapter, 0, {2, 1}, 5}, {Level, 1, {2, 3}, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass.screen);
        c.pass.owned(c.ownedBefore) = true;
        c.pass.setScore(30);
        ReplyWith(c.pass.ownedRequest, OwnedReply(c.pass, {c.trueKey}));
        // Different numbers for each track, so that a reply written to the wrong track shows.
        ReplyWith(c.pass.infoRequest, InfoReply(c.pass, {7, 8, 9}, {3, 2, 1}));
        OpenLobbySettled();
        Open(c.pass);
        // Replies only add ownership: the flag held before stays set although its key says false,
        // and no other flag changes.
        for (int flag = 0; flag < 2 * c.pass.tabs; ++flag)
            EXPECT_EQ(c.pass.owned(flag), flag == c.flag || flag == c.ownedBefore) << flag;
        EXPECT_EQ(Track(c.pass, 0).currentRewardCount, 3);
        EXPECT_EQ(Track(c.pass, 1).currentRewardCount, 2);
        EXPECT_EQ(Track(c.pass, 2).currentRewardCount, 1);
        EXPECT_EQ(Track(c.pass, 1).currentPassScore, 8);
        EXPECT_EQ(Track(c.pass, 2).currentPassScore, 9);
        // The reply's 7 is overwritten by the score; the paid tracks keep their 8 and 9.
        EXPECT_EQ(Track(c.pass, 0).currentPassScore, 30) << "the redraw puts the score back on the free track";
        TabbedPassPopup& screen = Screen(c.pass);
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(Shown(RowOf(screen, row), BattlePassSlot::FirstClaimedMark), row < 3) << row;
            EXPECT_EQ(Shown(RowOf(screen, row), BattlePassSlot::FirstClaimedMark + 1), row < 2) << row;
            EXPECT_EQ(Shown(RowOf(screen, row), BattlePassSlot::FirstClaimedMark + 2), row < 1) << row;
        }
        net.replies.clear();
    }
}

TEST_F(TabbedPassPopupTest, ClaimAllPushesTheTracksWithThePassLevelAndTurnsTheBadgesOff) {
    const struct Case {
        const TabbedPass& pass;
        int score;
        int level;
        // The number of keys in the push: the season and six groups of one key for each tab, so 1
        // + 6 x 4 = 25 and 1 + 6 x 5 = 31.
        std::size_t values;
    } cases[] = {
        // Stage 12 reaches tier 3 (15), level 12 tier 6 (12).
        {Chapter, 12, 3, 25},
        {Level, 12, 6, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass.screen);
        data().seasonData[0].seasonNumber = 6;
        // Flag 0 is paid track 1 on tab 0, so the claim covers the free track and that one, and
        // the count of paid track 2 stays 0.
        c.pass.owned(0) = true;
        c.pass.setScore(c.score);
        // One free tier is already claimed, so the two tracks start from different counts and must
        // both end at the level.
        SetCounts(c.pass, 1, 0, 0);
        OpenLobbySettled();
        TabbedPassPopup& screen = Screen(c.pass);
        Open(c.pass);
        EXPECT_TRUE(TopBarFlag(c.pass));
        Press(screen, "GetAllPassRewardBtn");
        const std::vector<NetWorkServeDatas> queued = Queued();
        const NetWorkServeDatas* push = Find(queued, c.pass.infoPush);
        ASSERT_NE(push, nullptr);
        // An address check, valid because Find() returns a pointer into this vector. Sent last,
        // the push carries the counts as they stand after the claim.
        EXPECT_EQ(push, &queued.back()) << "the tracks go after the rewards they granted";
        EXPECT_EQ(push->hTTPMethodsType, HTTPMethods::POST);
        const std::string stem = c.pass.expKey;
        const struct Group {
            std::string key;
            int tab0;
        } groups[] = {{stem + "Exp1_", c.level}, {stem + "Exp2_", c.level},   {"rewardCount1_", c.level},
                      {"rewardCount2_", 0},      {stem + "ExpFree", c.level}, {"rewardCountFree", c.level}};
        nlohmann::ordered_json expected{{"seasonN", 6}};
        // Only the keys of tab 0 carry values; those of the other tabs are sent as 0. The groups
        // come in the order sent, with all tabs of one group together.
        for (const Group& group : groups)
            for (int tab = 0; tab < c.pass.tabs; ++tab)
                expected[group.key + std::to_string(tab)] = tab == 0 ? group.tab0 : 0;
        const nlohmann::ordered_json body = Body(*push);
        EXPECT_EQ(body.dump(), expected.dump()) << "the \"exp\" values carry the pass level, not the score";
        EXPECT_EQ(body.size(), c.values);
        EXPECT_FALSE(Badge(screen, 0));
        EXPECT_FALSE(Badge(screen, 1));
        EXPECT_FALSE(Flag(c.pass));
        EXPECT_FALSE(TopBarFlag(c.pass));
        EXPECT_FALSE(ButtonShown(screen, PassPopup::GetAllButton));
        RewardPopup::Instanse()->SetClosePopUp(0);
    }
    EXPECT_EQ(FindNetWorkEndpoint(NetWorkURLType::Post_SetChapterPassInfo)->path, "/user/setChapterPassInfo");
    EXPECT_EQ(FindNetWorkEndpoint(NetWorkURLType::Post_SetGrowPassInfo)->path, "/user/setGrowPassInfo");
}

TEST_F(TabbedPassPopupTest, TheFixedWordsFollowTheLanguage) {
    // With the account at level 0, the level pass's score text below ends in "0".
    data().userInfo.userLevel = 0;
    OpenLobbySettled();
    for (const TabbedPass& pass : TabbedPasses) {
        TabbedPassPopup& screen = Screen(pass);
        const char* title = &pass == &Chapter ? "StagePass" : "LevelPass";
        // Switching twice makes sure the texts really change, since one of the two languages may
        // already be set. The screens are not opened here, so a shut screen has to follow the
        // language too.
        for (GlobalData::LanguegeType language : {GlobalData::LanguegeType::kr, GlobalData::LanguegeType::en}) {
            GlobalData::Instance().ChangeLangue(language);
            EXPECT_EQ(Text(screen, PassPopup::TitleText), Word(WORDNAME::WordUI, title));
            EXPECT_EQ(Text(screen, TabbedPassPopup::BuyTitleText), Word(WORDNAME::WordUI, title));
            EXPECT_EQ(Text(screen, PassPopup::BackText), Word(WORDNAME::WordUI, "GoBack"));
            EXPECT_EQ(Text(screen, PassPopup::PassEndText), "00" + Word(WORDNAME::WordUI, "PassEnd"));
            EXPECT_EQ(Text(screen, PassPopup::CloseText), Word(WORDNAME::WordUI, "Close"));
            EXPECT_EQ(Text(screen, TabbedPassPopup::GetAllText), Word(WORDNAME::WordUI, "GetAll"));
            // Only the start is compared, because the score follows the word; rfind with position
            // 0 can match nowhere but at the beginning.
            EXPECT_EQ(Text(screen, PassPopup::ProgressText).rfind(Word(WORDNAME::WordUI, "Progress"), 0), 0u);
            EXPECT_EQ(Text(screen, TabbedPassPopup::ScoreText), Word(WORDNAME::WordUI, pass.scoreWord) + "0")
                << "the score's word follows the language too";
        }
    }
}

} // namespace

} // namespace popups_pass_TabbedPassPopupTest
