/*
 * Runs both event passes through the same checks, with a table of accessors and keys standing for
 * what differs between them. A test sets the score, and where needed ownership and claims, before
 * the lobby opens, then opens a pass, presses its buttons and compares rows, badges, goods and
 * device saves. The state lives in two places, the player state in memory and the saves on the
 * device, and NewRun() drops the first to show what comes back from the second. The lobby flags
 * and the reward popup are shared by the two passes, so tests clear or close them between cases.
 */
#include "PassTest.h"

#include "common/BaseSave.h"
#include "engine/core/Debug.h"
#include "popups/pass/Event2PassManager.h"
#include "popups/pass/EventPassManager.h"

#include <array>
#include <cstdint>
#include <vector>

namespace popups_pass_EventPassPopupTest {

namespace {

using WORDNAME = GlobalData::WORDNAME;

// Where a test finds each event pass's score, tracks, flags and device saves.
struct EventPass {
    const char* screen;
    std::array<PassType, 3> tracks;
    // A function instead of a reference, so the player state is looked up when a test asks for it
    // and not while this constant table is being initialised.
    int& (*score)();
    std::array<bool, 2>& (*owned)();
    DataManager::Table<PassTracks::Tiers> DataManager::*table;
    Notifys badge;
    const char* scoreSave;
    const char* claimsSave;
    const char* ownedSave;
    // The word keys count the passes from 0, the save keys from 1. "EventPass1" is therefore the
    // title of the second pass, while "EventPass1Claims" belongs to the first.
    const char* titleWord;
    const char* descriptionWord;
};

const std::array<EventPass, 2> EventPasses{{
    {"EventPassManager",
     {PassType::Event00, PassType::Event01, PassType::Event02},
     []() -> int& { return UserData::Instance().killSlimeCount; },
     []() -> std::array<bool, 2>& { return UserData::Instance().userInfo.isEventPass1; },
     &DataManager::eventPass1Infos,
     Notifys::Event1,
     "KillSlime",
     "EventPass1Claims",
     "EventPass1Owned",
     "EventPass0",
     "EventPass0Desc"},
    {"Event2PassManager",
     {PassType::Event10, PassType::Event11, PassType::Event12},
     []() -> int& { return UserData::Instance().useEnergeCount; },
     []() -> std::array<bool, 2>& { return UserData::Instance().userInfo.isEventPass2; },
     &DataManager::eventPass2Infos,
     Notifys::Event2,
     "UseEnergy",
     "EventPass2Claims",
     "EventPass2Owned",
     "EventPass1",
     "EventPass1Desc"},
}};
const EventPass& First = EventPasses[0];
const EventPass& Second = EventPasses[1];

// The two event passes in the lobby over the shipped tables (requirements 80, 160, .. 2400), their
// scores the device counters, their claims and ownership in the device saves of the test's
// persistent folder.
class EventPassPopupTest : public pass::test::PassTest {
protected:
    static EventPassPopup& Screen(const EventPass& pass) { return Named<EventPassPopup>(pass.screen); }
    static PassInfo& TrackOf(const EventPass& pass, int track) {
        return Track(pass.tracks[static_cast<std::size_t>(track)]);
    }
    // Claimed tiers on the free, paid 1 and paid 2 track, in that order. Claims run from the first
    // tier up, so {7, 0, 0} means tiers 1 to 7 of the free track.
    static std::array<int, 3> Counts(const EventPass& pass) {
        return {TrackOf(pass, 0).currentRewardCount, TrackOf(pass, 1).currentRewardCount,
                TrackOf(pass, 2).currentRewardCount};
    }
    // The lobby's flag for the pass, kept in a global array. Badge() below reads the notice
    // objects on the pass screen itself, and the two are checked separately.
    static bool Flag(const EventPass& pass) { return GameStatic::notifys[static_cast<std::size_t>(pass.badge)]; }
    static bool Badge(const SimpleUI& screen, int index) {
        return screen.noticeObject.at(static_cast<std::size_t>(index))->activeSelf();
    }
    static BattlePassSlot& RowOf(const SimpleUI& screen, int position) {
        return *screen.scrollslots.at(static_cast<std::size_t>(position))->GetComponent<BattlePassSlot>();
    }
    // The score as the battle or the energy spend leaves it: in the player state and on the device.
    static void SetScore(const EventPass& pass, int score) {
        // Both writes matter: the screens work from the player state, while NewRun() clears that
        // and gets the score from the save.
        pass.score() = score;
        BaseSave::SaveBinary(pass.scoreSave, score);
    }
    void OpenLobbySettled() {
        OpenLobby();
        Settle();
        // The result is dropped on purpose: requests made during start-up should not be counted
        // among those a test looks for later.
        Queued();
    }
    // A new run of the game on the same device: the player state made anew (reading the device
    // counters), then the lobby with its screens' start-up.
    void NewRun() {
        data().Clear();
        data().userInfo.userLevel = 1;
        // The flags are global and outlive the player state, so they are put out by hand.
        // Otherwise a flag from the earlier run could pass for one raised by the new one.
        GameStatic::notifys.fill(false);
        OpenLobbySettled();
    }
    void Open(const EventPass& pass) {
        Screen(pass).SetOpenPopUp();
        world.Step();
    }
    // The tickets that claiming the first `level` tiers of a Tiers() table pays on one track. Tier
    // index t gives 10 * t + track + 1, so level 3 on track 0 sums 1 + 11 + 21 = 33.
    static int TicketsBelow(int level, int track) {
        int sum = 0;
        for (int tier = 0; tier < level; ++tier)
            sum += 10 * tier + track + 1;
        return sum;
    }
};

TEST_F(EventPassPopupTest, WithNothingCountedTheLevelIsZeroAndNothingIsClaimable) {
    for (const EventPass& pass : EventPasses) {
        SetScore(pass, 0);
        OpenLobbySettled();
        EventPassPopup& screen = Screen(pass);
        Open(pass);
        EXPECT_TRUE(screen.popupActive()) << "it opens at once, asking no server";
        EXPECT_TRUE(Queued().empty()) << pass.screen;
        EXPECT_EQ(screen.currentuserPassLevel, 0) << pass.screen;
        EXPECT_FALSE(ButtonShown(screen, PassPopup::GetAllButton));
        EXPECT_FALSE(Badge(screen, 0));
        EXPECT_FALSE(Badge(screen, 1));
        EXPECT_FALSE(Flag(pass));
        // Requirements in steps of 80 up to 2400 make 30 tiers.
        ASSERT_EQ(screen.scrollslots.size(), 30u) << "one row per tier";
        for (int row = 0; row < 30; ++row) {
            EXPECT_FALSE(Shown(RowOf(screen, row), BattlePassSlot::ReachedHighlight)) << row;
            EXPECT_FALSE(Shown(RowOf(screen, row), BattlePassSlot::FirstClaimableMark)) << row;
        }
    }
}

TEST_F(EventPassPopupTest, ClaimingOnePassLeavesEveryCountOfTheOtherUnchanged) {
    SetScore(First, 500);
    SetScore(Second, 300);
    // The second pass keeps something to claim: 300 reaches tier 4 (320), with only two free tiers
    // and one paid 1 tier taken. Its flag is therefore on, and must stay on while the first pass
    // is claimed.
    data().userInfo.isEventPass2 = {true, false};
    Track(PassType::Event10).currentRewardCount = 2;
    Track(PassType::Event11).currentRewardCount = 1;
    OpenLobbySettled();
    Open(Second);
    ASSERT_TRUE(Flag(Second));
    Screen(Second).SetClosePopUp(0);
    Open(First);
    // 500 slimes reach tier 7 (560).
    EXPECT_EQ(Screen(First).currentuserPassLevel, 7);
    Press(Screen(First), "GetAllPassRewardBtn");
    // No paid track of the first pass is owned, so claiming everything moves the free count alone.
    EXPECT_EQ(Counts(First), (std::array<int, 3>{7, 0, 0}));
    EXPECT_EQ(Counts(Second), (std::array<int, 3>{2, 1, 0}));
    EXPECT_TRUE(Flag(Second)) << "the other pass's badge is its own";
    EXPECT_FALSE(Flag(First));
    // The rewards push what they changed; the pass itself asks and tells the server nothing.
    for (const NetWorkServeDatas& request : Queued())
        EXPECT_EQ(FindNetWorkEndpoint(request.netWorkURLType)->path.find("Pass"), std::string_view::npos)
            << FindNetWorkEndpoint(request.netWorkURLType)->path;
}

TEST_F(EventPassPopupTest, EachRowShowsItsOwnTablesRewardsTheSameThatClaimAllGrants) {
    // Event pass 1: tickets (Tiers); event pass 2: gold on the free track.
    DataManager::Instance().eventPass1Infos = Tiers({10, 20, 30, 40});
    // The tables differ in length, requirements and reward type, so a screen that reads the other
    // pass's table cannot match.
    PassTracks::Tiers gold = Tiers({5, 15, 25});
    for (std::size_t tier = 0; tier < gold.size(); ++tier)
        gold[tier]->rewardInfo[0] =
            std::make_shared<RewardInfo>(RewardType::Money, 0, 100 * static_cast<int>(tier + 1));
    DataManager::Instance().eventPass2Infos = gold;
    // A score partway into a tier already reaches it: 25 lies between 20 and 30 and reaches three
    // tiers, 6 lies between 5 and 15 and reaches two.
    SetScore(First, 25);
    SetScore(Second, 6);
    // The tables are replaced before the lobby opens, so that its screens make their rows from
    // them: 4 for the first pass and 3 for the second.
    OpenLobbySettled();
    const std::string ticket = Word(WORDNAME::GoodsName, "Ticket0");
    const std::string goldName = Word(WORDNAME::GoodsName, "Gold");
    Open(First);
    ASSERT_EQ(Screen(First).scrollslots.size(), 4u);
    for (int row = 0; row < 4; ++row) {
        // Text 0 of an event pass row is the score it requires, not the tier number. Row 2 thus
        // reads 30, with 21 tickets on the free track.
        EXPECT_EQ(Text(RowOf(Screen(First), row), 1), ticket) << row;
        EXPECT_EQ(Text(RowOf(Screen(First), row), 2), std::to_string(10 * row + 1)) << row;
        EXPECT_EQ(Text(RowOf(Screen(First), row), 0), std::to_string(10 * (row + 1))) << "the row's requirement";
    }
    const int tickets = goods().tiket[0];
    Press(Screen(First), "GetAllPassRewardBtn");
    EXPECT_EQ(goods().tiket[0], tickets + TicketsBelow(3, 0)) << "tiers 1 to 3, as their rows show";
    RewardPopup::Instanse()->SetClosePopUp(0);

    Open(Second);
    ASSERT_EQ(Screen(Second).scrollslots.size(), 3u);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Text(RowOf(Screen(Second), row), 1), goldName) << row;
        EXPECT_EQ(Text(RowOf(Screen(Second), row), 2), std::to_string(100 * (row + 1))) << row;
    }
    const int before = goods().gold;
    Press(Screen(Second), "GetAllPassRewardBtn");
    EXPECT_EQ(goods().gold, before + 100 + 200) << "score 6 reaches tiers 1 and 2";
    // The popup shows the sum over the claimed tiers, 100 + 200, in one amount.
    EXPECT_EQ(RewardPopup::Instanse()->gold, 300);
}

// The flag is worked out when the screen redraws, not when the score changes. Score 200 reaches
// tier 3 and claiming empties it; raising the score to 250 changes nothing visible until a tab
// switch redraws the screen.
TEST_F(EventPassPopupTest, AfterClaimAllTheLobbyFlagStaysOffUntilARedrawFindsSomethingClaimable) {
    for (const EventPass& pass : EventPasses) {
        SCOPED_TRACE(pass.screen);
        SetScore(pass, 200);
        OpenLobbySettled();
        EventPassPopup& screen = Screen(pass);
        Open(pass);
        EXPECT_TRUE(Flag(pass));
        Press(screen, "GetAllPassRewardBtn");
        EXPECT_FALSE(Flag(pass));
        EXPECT_FALSE(Badge(screen, 0));
        EXPECT_FALSE(Badge(screen, 1));
        EXPECT_FALSE(ButtonShown(screen, PassPopup::GetAllButton));
        pass.score() = 250;
        EXPECT_FALSE(Flag(pass)) << "until a redraw";
        screen.toggles[1]->SetIsOn(true);
        EXPECT_EQ(screen.currentIndex, 1);
        EXPECT_TRUE(Flag(pass)) << "250 reaches tier 4";
        EXPECT_TRUE(Badge(screen, 0));
        EXPECT_TRUE(ButtonShown(screen, PassPopup::GetAllButton));
        RewardPopup::Instanse()->SetClosePopUp(0);
    }
}

TEST_F(EventPassPopupTest, TheClaimsAreKeptOnTheDeviceAndANewRunGrantsNothingTwice) {
    for (const EventPass& pass : EventPasses) {
        SCOPED_TRACE(pass.screen);
        pass.owned() = {true, false};
        // Ownership is saved as well as set, because NewRun() discards the value in memory and the
        // paid 1 claims are checked after it.
        BaseSave::SaveBinary(pass.ownedSave, std::vector<bool>{true, false});
        SetScore(pass, 500);
        OpenLobbySettled();
        Open(pass);
        Press(Screen(pass), "GetAllPassRewardBtn");
        // 500 reaches tier 7, claimed on the free track and on the owned paid 1. Paid 2 is not
        // owned and stays at 0.
        ASSERT_EQ(Counts(pass), (std::array<int, 3>{7, 7, 0}));
        EXPECT_EQ(BaseSave::LoadBinary<std::vector<std::int32_t>>(pass.claimsSave),
                  (std::vector<std::int32_t>{7, 7, 0}));

        NewRun();
        ASSERT_EQ(pass.score(), 500) << "the score comes back from the device";
        EXPECT_EQ(Counts(pass), (std::array<int, 3>{7, 7, 0})) << "and so do the claims";
        EventPassPopup& screen = Screen(pass);
        Open(pass);
        EXPECT_FALSE(ButtonShown(screen, PassPopup::GetAllButton));
        EXPECT_FALSE(Flag(pass));
        const std::array<int, 4> tickets = goods().tiket;
        const int gold = goods().gold;
        // Called directly because the claim button is hidden by now. The claim itself must also
        // refuse to pay twice, whatever the button shows.
        screen.GetReward();
        EXPECT_FALSE(RewardPopup::Instanse()->popupActive()) << "nothing new to grant";
        EXPECT_EQ(goods().tiket, tickets);
        EXPECT_EQ(goods().gold, gold);
        // Rows count from 0: row 6 is tier 7, the last one claimed, and row 7 is the first without
        // a mark.
        EXPECT_TRUE(Shown(RowOf(screen, 6), BattlePassSlot::FirstClaimedMark));
        EXPECT_TRUE(Shown(RowOf(screen, 6), BattlePassSlot::FirstClaimedMark + 1));
        EXPECT_FALSE(Shown(RowOf(screen, 7), BattlePassSlot::FirstClaimedMark));
    }
}

// Entry 0 of the top bar's notices belongs to the level pass and entry 1 to the chapter pass. Each
// event pass is opened and claimed with the level notice on and then off, so both a wrong set and
// a wrong clear would be caught.
TEST_F(EventPassPopupTest, TheEventPassesLeaveTheLevelPassesTopBarFlagAsTheLevelPassSetIt) {
    // Account level 12 leaves tiers of the level pass to claim, level 0 none.
    for (int userLevel : {12, 0}) {
        for (const EventPass& pass : EventPasses) {
            SCOPED_TRACE(pass.screen);
            data().userInfo.userLevel = userLevel;
            SetScore(pass, 300);
            OpenLobbySettled();
            const bool levelPass = userLevel > 0;
            ASSERT_EQ(topBar().passNotice[0], levelPass);
            Open(pass);
            ASSERT_TRUE(Flag(pass));
            EXPECT_EQ(topBar().passNotice[0], levelPass) << "opening";
            Press(Screen(pass), "GetAllPassRewardBtn");
            EXPECT_EQ(topBar().passNotice[0], levelPass) << "claiming";
            EXPECT_FALSE(topBar().passNotice[1]) << "nor the chapter pass's";
            RewardPopup::Instanse()->SetClosePopUp(0);
            // The same pass comes round again at the other account level. With its claims left in
            // memory or on the device, score 300 would have nothing to claim and the flag expected
            // above would stay off.
            Track(pass.tracks[0]).currentRewardCount = 0;
            BaseSave::SaveBinary(pass.claimsSave, std::vector<std::int32_t>{0, 0, 0});
        }
    }
}

TEST_F(EventPassPopupTest, BuyingMarksTheChosenTrackOwnedKeepsItOnTheDeviceAndUnlocksItsRows) {
    const struct Case {
        const EventPass& pass;
        const char* button;
        // The screen's own number for the track on sale: 0 for paid 1 and 5 for paid 2. It is not
        // the position in the ownership array, which `flag` holds.
        int buyIndex;
        int flag;
    } cases[] = {
        {First, "GetPass1Btn", 0, 0},
        {First, "GetPass2Btn", 5, 1},
        {Second, "GetPass2Btn", 5, 1},
        {Second, "GetPass1Btn", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pass.screen) + " " + c.button);
        // Each pass appears twice in the cases, so what the earlier case bought is taken back in
        // memory and on the device before the lobby opens.
        c.pass.owned() = {false, false};
        BaseSave::SaveBinary(c.pass.ownedSave, std::vector<bool>{false, false});
        SetScore(c.pass, 200);
        OpenLobbySettled();
        EventPassPopup& screen = Screen(c.pass);
        Open(c.pass);
        EXPECT_TRUE(ButtonShown(screen, PassPopup::GetPass1Button + c.flag));
        Press(screen, c.button);
        EXPECT_EQ(screen.passBuyIndex, c.buyIndex);
        EXPECT_TRUE(screen.pass_BuyPopup->activeSelf());
        EXPECT_EQ(Text(screen, PassPopup::BuyTrackText),
                  Word(WORDNAME::WordUI, c.flag == 0 ? "PremiumPass1" : "PremiumPass2"));
        const int gems = goods().vel;
        Press(screen, "PassBuyBtn");
        EXPECT_FALSE(screen.pass_BuyPopup->activeSelf());
        EXPECT_EQ(goods().vel, gems) << "no payment";
        std::array<bool, 2> owned{};
        owned[static_cast<std::size_t>(c.flag)] = true;
        // The whole array is compared, so the purchase must set the chosen flag and leave the
        // other one off.
        EXPECT_EQ(c.pass.owned(), owned);
        EXPECT_EQ(BaseSave::LoadBinary<std::vector<bool>>(c.pass.ownedSave),
                  std::vector<bool>(owned.begin(), owned.end()));
        EXPECT_FALSE(ButtonShown(screen, PassPopup::GetPass1Button + c.flag)) << "an owned track is not for sale";
        EXPECT_TRUE(ButtonShown(screen, PassPopup::GetPass1Button + 1 - c.flag));
        const int lock = BattlePassSlot::Paid1Lock + c.flag;
        for (int row = 0; row < 30; ++row)
            EXPECT_FALSE(Shown(RowOf(screen, row), lock)) << row;
        // 200 reaches tier 3: its rows wait on the new track.
        EXPECT_TRUE(Shown(RowOf(screen, 2), BattlePassSlot::FirstClaimableMark + 1 + c.flag));

        NewRun();
        EXPECT_EQ(c.pass.owned(), owned) << "the ownership comes back from the device";
        Open(c.pass);
        EXPECT_FALSE(Shown(RowOf(Screen(c.pass), 0), lock));
        // The track that was not bought is still locked after the restart.
        EXPECT_TRUE(Shown(RowOf(Screen(c.pass), 0), BattlePassSlot::Paid1Lock + 1 - c.flag));
        // The panel closed without a choice buys nothing.
        Press(Screen(c.pass), "GetPass1Btn");
        Press(Screen(c.pass), "CloseBtn");
        EXPECT_EQ(Screen(c.pass).passBuyIndex, -1);
        // Sent straight to the handler because the panel is closed. With passBuyIndex at -1 there
        // is no chosen track, and ownership must stay as it was.
        Screen(c.pass).ButtonFuntion("PassBuyBtn", "");
        EXPECT_EQ(c.pass.owned(), owned);
    }
}

TEST_F(EventPassPopupTest, TheFixedProgressAndRemainingTimeTextsReadAsGiven) {
    // Only the first pass gets a score, yet both screens are expected to show the same 0/100.
    SetScore(First, 900);
    OpenLobbySettled();
    for (const EventPass& pass : EventPasses) {
        EventPassPopup& screen = Screen(pass);
        Open(pass);
        for (GlobalData::LanguegeType language : {GlobalData::LanguegeType::kr, GlobalData::LanguegeType::en}) {
            // The language changes while the screen is open, so its texts have to follow without
            // being opened again.
            GlobalData::Instance().ChangeLangue(language);
            const std::string remaining = Word(WORDNAME::WordUI, "RemainingTime");
            EXPECT_EQ(Text(screen, PassPopup::ProgressText), Word(WORDNAME::WordUI, "Progress") + ": 0/100 ")
                << "whatever the score";
            EXPECT_EQ(Text(screen, EventPassPopup::ProgressTimeText), remaining + ": 00");
            EXPECT_EQ(Text(screen, EventPassPopup::DescriptionText),
                      Word(WORDNAME::WordUI, pass.descriptionWord) + " 0");
            EXPECT_EQ(Text(screen, EventPassPopup::RemainingTimeText), remaining + " 00");
            EXPECT_EQ(Text(screen, PassPopup::TitleText), Word(WORDNAME::WordUI, pass.titleWord));
            EXPECT_EQ(Text(screen, PassPopup::PassEndText), "00" + Word(WORDNAME::WordUI, "PassEnd"));
            EXPECT_EQ(Text(screen, PassPopup::BackText), Word(WORDNAME::WordUI, "GoBack"));
            EXPECT_EQ(Text(screen, PassPopup::CloseText), Word(WORDNAME::WordUI, "Close"));
            EXPECT_EQ(Text(screen, EventPassPopup::GetAllText), Word(WORDNAME::WordUI, "GetAll"));
        }
        screen.SetClosePopUp(0);
    }
}

TEST_F(EventPassPopupTest, TheTabsChangeNothingInTheRows) {
    SetScore(Second, 170);
    OpenLobbySettled();
    EventPassPopup& screen = Screen(Second);
    Open(Second);
    // Starting at 2 and ending at 0 makes each step a switch to a tab other than the one just
    // picked. Score 170 lies between 160 and 240, hence level 3 on all of them.
    for (int tab : {2, 1, 0}) {
        screen.toggles[static_cast<std::size_t>(tab)]->SetIsOn(true);
        EXPECT_EQ(screen.currentIndex, tab);
        EXPECT_EQ(screen.currentuserPassLevel, 3);
        EXPECT_EQ(Text(RowOf(screen, 0), 0), "80");
        EXPECT_EQ(Text(screen, PassPopup::FirstTabText + tab), std::to_string(tab + 1));
    }
}

TEST_F(EventPassPopupTest, DamagedDeviceSavesAreReportedAndReadAsNothing) {
    // Four kinds of damage: too few counts, a negative count, too many flags, and a number where a
    // list of flags belongs.
    BaseSave::SaveBinary(First.claimsSave, std::vector<std::int32_t>{3, 1});
    BaseSave::SaveBinary(Second.claimsSave, std::vector<std::int32_t>{3, -1, 0});
    BaseSave::SaveBinary(Second.ownedSave, std::vector<bool>{true, true, true});
    BaseSave::SaveBinary(First.ownedSave, 7);
    // The saves are read while the lobby starts up, so the capture has to be in place before that.
    engine::LogCapture log;
    OpenLobbySettled();
    EXPECT_EQ(log.Count(engine::LogType::Error, "\"EventPass1Claims\""), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "\"EventPass2Claims\""), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "\"EventPass2Owned\""), 1);
    EXPECT_GE(log.Count(engine::LogType::Error, "EventPass1Owned"), 1);
    for (const EventPass& pass : EventPasses) {
        // A damaged save is dropped as a whole. The valid 3 at the front of {3, 1} or {3, -1, 0}
        // must not survive as a claim on the free track.
        EXPECT_EQ(Counts(pass), (std::array<int, 3>{0, 0, 0})) << pass.screen;
        EXPECT_EQ(pass.owned(), (std::array<bool, 2>{false, false})) << pass.screen;
    }
}

} // namespace

} // namespace popups_pass_EventPassPopupTest
