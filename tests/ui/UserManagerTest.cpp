/*
 * Tests the lobby's top bar and level-up popup against a recorded network queue. A test first puts
 * values into the shared user data, then opens the lobby and usually settles it, so that the bar
 * starts from those values and its opening requests are out of the way. It then clicks or calls
 * the bar, answers the requests this queues, and checks stored data, sent requests and visible
 * widgets together. User data and sent requests outlive a reopened lobby, so tests with several
 * rounds reset values or compare request counts from before and after.
 */
#include "LobbyTest.h"

#include "common/GameDefine.h"
#include "ui/CommonUI.h"

#include <algorithm>

namespace ui_UserManagerTest {

namespace {

using engine::GameObject;

class UserManagerTest : public ui::test::LobbyTest {
protected:
    // The tests use panel 0 for the energy purchase, 1 for the nickname entry and 2 for the
    // refused-name notice. The checked access throws on a wrong index where plain indexing would
    // read past the end.
    static bool Shown(int panel) {
        return topBar().uiObjs.at(static_cast<std::size_t>(panel))->gameObject()->activeSelf();
    }
    static bool BadgeShown(int badge) {
        return topBar().noticeObject.at(static_cast<std::size_t>(badge))->activeSelf();
    }
    // Counts from the start of the test, including requests sent while the lobby opened, so a
    // caller interested in one action subtracts an earlier count.
    int Count(NetWorkURLType type) const {
        return static_cast<int>(std::count_if(net.sent.begin(), net.sent.end(),
                                              [type](const NetWorkServeDatas& p) { return p.netWorkURLType == type; }));
    }
    // Sends the queued requests and ends the one in flight with this status, as the queue does for a
    // reply: the success path for 200 and 201, the final failure for any other.
    void Answer(int statusCode, const std::function<void()>& reply = {}) {
        NetWorkManager& manager = NetWorkManager::Instance();
        // This has to come first: it moves the waiting request into net.sent, whose last entry is
        // then the one to finish.
        manager.GetServerData();
        // The reply's data is stored before the request is finished, so code run on completion
        // already sees it.
        if (reply) reply();
        manager.FinishRequest(net.sent.back(), statusCode == 200 || statusCode == 201, statusCode);
    }
    static std::string EnergyTime() { return TextOf(topBar(), 3)->text; }
};

TEST_F(UserManagerTest, TheCountdownEndingOneBelowTheCapFillsItAndThenStandsStill) {
    // One point short, so a single finished countdown reaches the cap.
    goods().nowEnergy = GameDefine::MaxEnergy(1) - 1;
    OpenLobby();
    Settle();
    ASSERT_FALSE(GameStatic::isMaxEnergy);
    // Replaces the countdown started by the lobby with one of a second, which the 70 steps below
    // cover with a little to spare.
    topBar().simpleTime->StartTimeData(1);
    const int sentBefore = Count(NetWorkURLType::POST_UseEnergy);
    ASSERT_TRUE(world.StepUntil([] { return GameStatic::isMaxEnergy; }, 70)) << "the countdown ends within a second";
    EXPECT_EQ(goods().nowEnergy, GameDefine::MaxEnergy(1));
    net.ReplyAll();
    EXPECT_EQ(Count(NetWorkURLType::POST_UseEnergy) - sentBefore, 1) << "the new point is pushed";
    EXPECT_FALSE(TextOf(topBar(), 3)->gameObject()->activeSelf()) << "the countdown hides at the cap";

    // A copy and not a reference, so the steps that follow cannot change the values compared
    // against.
    const SimpleTimeSet stopped = *topBar().simpleTime;
    const std::string text = EnergyTime();
    // More than three seconds, enough for a countdown that still ran to show a different time.
    world.Step(200);
    EXPECT_EQ(goods().nowEnergy, GameDefine::MaxEnergy(1));
    EXPECT_EQ(topBar().simpleTime->totalTime, stopped.totalTime) << "at the cap the countdown is not advanced";
    EXPECT_FLOAT_EQ(topBar().simpleTime->timeDelay, stopped.timeDelay);
    EXPECT_EQ(EnergyTime(), text) << "nor redrawn";
}

TEST_F(UserManagerTest, BelowTheCapTheCountdownShowsMinutesAndSeconds) {
    goods().nowEnergy = 3;
    OpenLobby();
    Settle();
    // 125 seconds are 2 * 60 + 5, shown as 02:05.
    topBar().simpleTime->StartTimeData(125);
    world.Step(2);
    EXPECT_EQ(EnergyTime(), "02:05");
    // The result is not checked here; if the time runs out, the next line fails and prints the
    // text that was shown.
    world.StepUntil([] { return EnergyTime() == "02:04"; }, 70);
    EXPECT_EQ(EnergyTime(), "02:04");
}

TEST_F(UserManagerTest, EnergyForGemsNeedsThirtyGemsAndPassesTheCap) {
    // The price is 30 gems for 10 energy. With 29 gems nothing changes, 30 gems are spent to the
    // last, and 31 energy becomes 41 without being cut to the cap.
    const struct Case {
        int gems, energy;
        int gemsAfter, energyAfter;
        bool bought;
    } cases[] = {{29, 5, 29, 5, false}, {30, 5, 0, 15, true}, {45, 31, 15, 41, true}};
    for (const Case& c : cases) {
        goods().vel = c.gems;
        goods().nowEnergy = c.energy;
        OpenLobby();
        Settle();
        // Taken after the lobby has settled, so the list built below holds only what the purchase
        // sent.
        const std::size_t sentBefore = net.sent.size();
        finger.Click("Energy");
        world.Step();
        ASSERT_TRUE(Shown(0)) << "the energy purchase panel";
        finger.Click("BuyEnergyVel");
        world.Step();
        EXPECT_EQ(goods().vel, c.gemsAfter) << c.gems << " gems";
        EXPECT_EQ(goods().nowEnergy, c.energyAfter) << c.gems << " gems";
        net.ReplyAll();
        std::vector<NetWorkURLType> sent;
        for (std::size_t i = sentBefore; i < net.sent.size(); ++i)
            sent.push_back(net.sent[i].netWorkURLType);
        if (c.bought) {
            // The order counts too: the energy request goes out before the one for the gems.
            EXPECT_EQ(sent, (std::vector{NetWorkURLType::POST_UseEnergy, NetWorkURLType::POST_UseMoneys}));
            EXPECT_EQ(TextOf(topBar(), 5)->text, std::to_string(c.gemsAfter)) << "the top bar shows the new balance";
        } else {
            EXPECT_TRUE(sent.empty()) << "with too few gems nothing happens";
        }
    }
}

TEST_F(UserManagerTest, TheNicknameOutcomeIsReadFromItsOwnReply) {
    // Status 200 and 201 both take the success path, yet only the row that stores a name closes
    // the entry. A refusal on either path raises the notice, while a 500 leaves the entry open
    // without one.
    const struct Case {
        const char* what;
        int status;
        // The name the reply stores.
        const char* stored;
        bool notice, entryOpen;
    } cases[] = {
        {"a name refused on the success path", 201, "", true, true},
        {"a name refused on the fail path", 401, "", true, true},
        {"a name taken", 200, "Hero", false, false},
        {"a request that fails for good", 500, "", false, true},
    };
    for (const Case& c : cases) {
        OpenLobby();
        Settle();
        topBar().SetTutorialUserNickName();
        topBar().inputField->SetText("Hero");
        finger.Click("SetNickNameBtn");
        world.Step();
        // A later request, answered after the name's reply and before the lobby reads the outcome.
        UserData::Request(NetWorkURLType::Get_Moneys, HTTPMethods::GET, {});
        Answer(c.status, [&c] { UserData::Instance().userInfo.nickName = c.stored; });
        // Finishing the name's request let the next one out, so the name is now second from the
        // end.
        const NetWorkServeDatas& name = net.sent.at(net.sent.size() - 2);
        ASSERT_EQ(name.netWorkURLType, NetWorkURLType::POST_SetNickName) << c.what;
        EXPECT_EQ(std::get<std::string>(name.requestValue.at(0)), "Hero") << c.what;
        // The later request succeeds in every row. An outcome read from the latest status would
        // therefore be the same for all four, and the rows would fail.
        Answer(200);
        world.Step(3);
        EXPECT_EQ(Shown(2), c.notice) << c.what;
        EXPECT_EQ(Shown(1), c.entryOpen) << c.what;
        if (c.notice) {
            finger.Click("SetNickSameNameBtn");
            world.Step();
            EXPECT_FALSE(Shown(2)) << c.what;
        }
        // The user data survives into the next row, where a leftover name would pass for a stored
        // one.
        data().userInfo.nickName.clear();
    }
}

TEST_F(UserManagerTest, ASetNicknameClosesTheEntryAndShowsTheName) {
    OpenLobby();
    Settle();
    topBar().SetTutorialUserNickName();
    EXPECT_TRUE(topBar().btns[8]->interactable());
    EXPECT_TRUE(topBar().btns[9]->interactable());
    topBar().inputField->SetText("Nova");
    finger.Click("SetNickNameBtn");
    world.Step();
    Answer(200, [] { UserData::Instance().userInfo.nickName = "Nova"; });
    world.Step(3);
    EXPECT_FALSE(Shown(1));
    // The same stored name feeds two labels, and both must follow it.
    EXPECT_EQ(TextOf(topBar(), 0)->text, "Nova");
    EXPECT_EQ(TextOf(topBar(), 25)->text, "Nova");
}

TEST_F(UserManagerTest, PassBadgesShowWhileEitherFlagIsSet) {
    // Level 1 reaches the level pass's first tier: claimed, the level pass raises no flag.
    data().passList[PassType::Level0].currentRewardCount = 1;
    OpenLobby();
    Settle();
    UserManager& bar = topBar();
    EXPECT_FALSE(BadgeShown(0));
    // Each row builds on the flags left by the one before. Clearing flag 0 in the second row
    // changes nothing because flag 1 is set; in the fourth, flag 0 alone keeps the badges up; only
    // the fifth leaves both clear.
    const struct Step {
        int index;
        bool flag;
        bool shown;
    } steps[] = {{1, true, true}, {0, false, true}, {0, true, true}, {1, false, true}, {0, false, false}};
    for (const Step& s : steps) {
        bar.SetGrowPassNotice(s.index, s.flag);
        EXPECT_EQ(BadgeShown(0), s.shown) << s.index << " " << s.flag;
        EXPECT_EQ(BadgeShown(1), s.shown) << s.index << " " << s.flag;
    }
    // Both flags are clear at this point, so a badge that appeared could come only from this call.
    bar.SetGrowPassNotice(2, true);
    EXPECT_FALSE(BadgeShown(0)) << "a flag the bar does not have is refused";
}

TEST_F(UserManagerTest, TheBadgeRoutineCopiesThePassScreensBadgesOnceTheQueueIsIdle) {
    OpenLobby();
    UserManager& bar = topBar();
    // The pass screens' first badges as those screens would have set them.
    GameObject* level = engine::GameObject::Create("LevelPassBadge");
    bar.levelPassPopup->noticeObject = {engine::Ref<GameObject>(level)};
    bar.chapterPassPopup->noticeObject = {engine::Ref<GameObject>(engine::GameObject::Create("ChapterPassBadge"))};
    // The level badge stays active and the chapter badge is off, so the two copied flags must
    // differ and a swapped index would show.
    bar.chapterPassPopup->noticeObject[0]->SetActive(false);
    // The lobby has not been settled yet, so its opening requests still keep the queue busy.
    world.Step(3);
    EXPECT_FALSE(BadgeShown(0)) << "not before the queue is idle";
    Settle();
    EXPECT_TRUE(bar.passNotice[0]);
    EXPECT_FALSE(bar.passNotice[1]);
    EXPECT_TRUE(BadgeShown(0));
}

TEST_F(UserManagerTest, TheStartCountsTheDayLoginOnceAndRefreshesTheBar) {
    data().userInfo.nickName = "Sol";
    data().userInfo.userLevel = 4;
    data().userInfo.levelExperience = 0;
    goods().nowEnergy = 17;
    goods().gold = 900;
    OpenLobby();
    Settle();
    const QuestData& login = data().questList.at(QuestType::Daily)[static_cast<std::size_t>(DailyQuestType::DayLogin)];
    EXPECT_EQ(login.isClear, 1);
    EXPECT_EQ(
        data().questList.at(QuestType::AchieveMent)[static_cast<std::size_t>(AchieveMentType::Login)].currentClearValue,
        1);
    const int dailyRequests = Count(NetWorkURLType::POST_DailyQuest);
    EXPECT_GT(dailyRequests, 0);
    EXPECT_EQ(TextOf(topBar(), 0)->text, "Sol");
    EXPECT_EQ(TextOf(topBar(), 1)->text, "4");
    EXPECT_EQ(TextOf(topBar(), 2)->text, "17");
    EXPECT_EQ(TextOf(topBar(), 4)->text, "900");
    EXPECT_FLOAT_EQ(topBar().images[0]->fillAmount(), 0.0f) << "no experience, an empty bar";
    // The cap depends on the user level, so the share is taken from the cap of level 4 set above.
    EXPECT_FLOAT_EQ(topBar().images[1]->fillAmount(), 17.0f / static_cast<float>(GameDefine::MaxEnergy(4)));

    // The day login is already marked as cleared in the user data, which the second opening finds.
    // The total is compared directly because the earlier requests are still in the list.
    OpenLobby();
    Settle();
    EXPECT_EQ(Count(NetWorkURLType::POST_DailyQuest), dailyRequests) << "a second lobby start counts nothing more";
}

TEST_F(UserManagerTest, TheSideMenuOpensWithTheButtonAndClosesAfterASecond) {
    OpenLobby();
    Settle();
    UserManager& bar = topBar();
    EXPECT_FALSE(bar.IsOpenMenu());
    finger.Click("AllMenuOpenBtn");
    world.Step();
    EXPECT_TRUE(bar.IsOpenMenu());
    bar.AllMenu(2);
    // Longer than the second a closing takes, so a closing started by mistake would have ended by
    // now.
    world.Step(90);
    EXPECT_TRUE(bar.IsOpenMenu()) << "AllMenu(2) does nothing";
    bar.AllMenu(1);
    world.Step(30);
    EXPECT_TRUE(bar.IsOpenMenu()) << "the closing plays for a second";
    world.Step(40);
    EXPECT_FALSE(bar.IsOpenMenu());
}

TEST_F(UserManagerTest, UnavailableOffersShowTheSharedNotice) {
    OpenLobby();
    Settle();
    const struct Case {
        const char* button;
        const char* word;
    } cases[] = {{"WelcomeBtn", "NotSupportedFunction"},
                 {"MembershipBtn", "NotSupportedFunction"},
                 {"FirstPurchaseBtn", "NotSupportedFunction"},
                 {"BuyEnergyFree", "NotSupportedFunction"},
                 {"EventMershBtn", "CurrentSellEmptyPackage"}};
    // The names go straight to the handler without a click, so this covers what each name leads to
    // and not whether its button can be reached.
    for (const Case& c : cases) {
        topBar().ButtonFuntion(c.button, "");
        EXPECT_TRUE(CommonUI::Instance().notFunc->activeSelf()) << c.button;
        EXPECT_EQ(CommonUI::Instance().notFuncText->text,
                  GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, c.word))
            << c.button;
        // All offers share one notice; left open, it would satisfy the next row's check by itself.
        CommonUI::Instance().notFunc->SetActive(false);
    }
}

TEST_F(UserManagerTest, TheStageScreensShortageOpensTheEnergyOrTheGemPanel) {
    OpenLobby();
    Settle();
    UserManager& bar = topBar();
    // The argument picks the missing currency: 0 opens the energy panel, 1 the gem popup.
    bar.SetOpenEnterGoods(0);
    EXPECT_TRUE(Shown(0));
    bar.SetOpenEnterGoods(1);
    EXPECT_TRUE(bar.buyJemPopup->activeSelf());
    finger.Click("CloseBtn");
    world.Step();
    EXPECT_FALSE(bar.buyJemPopup->activeSelf());
}

TEST_F(UserManagerTest, TheLevelUpPopupGrantsTenEnergyPerLevelAndShowsItsEffectWhileOpen) {
    goods().nowEnergy = 4;
    OpenLobby();
    Settle();
    const std::size_t sentBefore = net.sent.size();
    UserLevelUpPopup& popup = levelUp();
    // Two levels at ten energy each turn 4 into 24, and both levels travel in a single request.
    popup.SetOpenPopUp(2);
    EXPECT_EQ(goods().nowEnergy, 24);
    EXPECT_TRUE(popup.popupActive());
    EXPECT_TRUE(popup.effectObject->activeSelf());
    net.ReplyAll();
    ASSERT_EQ(net.sent.size(), sentBefore + 1) << "one energy request";
    EXPECT_EQ(net.sent.back().netWorkURLType, NetWorkURLType::POST_UseEnergy);
    world.Step(3);
    EXPECT_EQ(TextOf(popup, 0)->text, GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, "AccountLevelUp"));
    // A press anywhere on the popup closes it.
    finger.Click(engine::test::UiDriver::ScreenPoint(*popup.popuppanel) + engine::Vector2{0.0f, 700.0f});
    world.Step();
    EXPECT_FALSE(popup.popupActive());
    EXPECT_FALSE(popup.effectObject->activeSelf());
}

} // namespace

} // namespace ui_UserManagerTest
