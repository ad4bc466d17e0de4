// The guided tutorials 6 to 21 against the local game server, each from its gate to its finish in the
// real lobby: a player whose server holds every other tutorial done and the state the tutorial's gate
// looks for, the test pressing only the dialogue's "next" and the control under the hand.
#include "LobbyRun.h"

#include "common/DataManager.h"
#include "common/PlayerData.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "gameserver/Mailbox.h"
#include "tutorial/TutorialUI.h"
#include "ui/MainPopup.h"

#include <cmath>
#include <functional>
#include <ostream>

namespace gameserver::test::gameserver_TutorialStepsEndToEndTest {
namespace {

using network::test::GameWorld;

UserData& Data() {
    return UserData::Instance();
}

// The experience from level 1 to `level`.
int ExperienceTo(int level) {
    int experience = 0;
    for (int at = 1; at < level; ++at)
        experience += engine::Mathf::RoundToInt(50.0f * std::pow(1.2f, static_cast<float>(at + 1)));
    return experience;
}

void OwnHero(int hero, int pieces = 0) {
    Unit& record = *Data().heroList[static_cast<std::size_t>(hero)];
    record.isOwn = true;
    record.piece = pieces;
    record.SaveHero();
}

struct Case {
    int tutorial;
    int level;
    // What the player gets on the server before the lobby run.
    std::function<void(GameServer& server)> give;
    // The tutorial ends with the hand still shown.
    bool handStays = false;
    // What the lobby asks of the server before the tutorial can start; none for nothing.
    NetWorkURLType fetch = NetWorkURLType::End;

    friend std::ostream& operator<<(std::ostream& out, const Case& c) { return out << "tutorial " << c.tutorial; }
};

const Case Cases[] = {
    {6, 3, [](GameServer&) { OwnHero(0); }, true},
    {7, 10, [](GameServer&) {}},
    {8, 15, [](GameServer&) {}},
    {9, 20, [](GameServer&) {}},
    {10, 25, [](GameServer&) {}},
    {11, 17,
     [](GameServer&) {
         for (int i = 0; i < 3; ++i)
             Data().AddUnit(2, 0);
     }},
    {12, 13,
     [](GameServer&) {
         OwnHero(0);
         Data().AddEquipment(DataManager::Instance().playerDatas->at(0)->useAbleAttItemIndex, 0);
     }},
    {13, 16,
     [](GameServer&) {
         for (int i = 0; i < 3; ++i)
             Data().AddEquipment(4, 0);
     }},
    {14, 12,
     [](GameServer&) {
         OwnHero(0);
         Data().goodsinfo.experienceScroll[1] = 10;
         Data().SaveUserData(NetWorkURLType::POST_UnitExpAndTickets);
     }},
    // The unit's level must be below the account's.
    {15, 5,
     [](GameServer&) {
         Data().AddUnit(0, 0);
         Data().goodsinfo.experienceScroll[0] = 10;
         Data().SaveUserData(NetWorkURLType::POST_UnitExpAndTickets);
     }},
    {16, 14, [](GameServer&) { OwnHero(0, 20); }},
    {17, 19, [](GameServer&) {}},
    {18, 8, [](GameServer&) {}},
    {19, 9, [](GameServer&) { Data().AchievemnetClear(static_cast<AchieveMentType>(0), 100); }},
    {20, 6,
     [](GameServer& server) {
         const Mailbox::Letter letters[] = {{"Welcome", "A gift", "0,0,100"}};
         server.SetMailbox(Data().token, letters);
     },
     false, NetWorkURLType::Get_Mail},
    {21, 18,
     [](GameServer&) {
         Data().passList[PassType::Battle0].currentPassScore = 2000;
         Data().SaveUserData(NetWorkURLType::POST_UseBattlePassInfo);
     }},
};

class TutorialStepsEndToEndTest : public LobbyRun, public ::testing::WithParamInterface<Case> {
protected:
    TutorialStepsEndToEndTest() {
        // The same server, logging each request, so that the test can count the reports.
        server.reset();
        GameServerOptions options;
        options.port = 0;
        options.dataFolder = serverData;
        options.clock = clock;
        options.localOffset = engine::TimeSpan();
        options.logRequests = true;
        server = std::make_unique<GameServer>(options);
    }

    // A new guest whose server holds every tutorial done but the case's, the account at the case's
    // level or above and what the case gives; then the run that settles in the lobby.
    void PrepareAndEnterTheLobby() {
        const Case& c = GetParam();
        ASSERT_TRUE(Run("InGameScene")) << "the active scene is " << GameWorld::ActiveScene();
        Data().SaveUserData(NetWorkURLType::POST_ClearMainStageInfo);
        for (int tutorial = 0; tutorial < TutorialUI::TutorialCount; ++tutorial)
            if (tutorial != c.tutorial)
                UserData::Request(NetWorkURLType::POST_TutorialWrite, HTTPMethods::POST, {tutorial});
        UserData::Request(NetWorkURLType::POST_UserLevelAndExpProcess, HTTPMethods::POST, {ExperienceTo(c.level)});
        ASSERT_TRUE(Idle());
        c.give(*server);
        ASSERT_TRUE(Idle());
        ASSERT_GE(Data().userInfo.userLevel, c.level);
        // The offline rewards collect one item an hour, eight at most.
        if (c.tutorial == 17) clock->Advance(engine::TimeSpan(10, 0, 0));
        reports.Clear();
        ASSERT_TRUE(Run("MainScene")) << "the active scene is " << GameWorld::ActiveScene();
        ui = engine::FindObjectOfType<TutorialUI>(true);
        ASSERT_NE(ui, nullptr);
        // The mail arrives only when something asks for it, as an earlier visit of the mailbox did.
        if (c.fetch != NetWorkURLType::End) {
            UserData::Request(c.fetch, HTTPMethods::GET, {});
            ASSERT_TRUE(Idle());
        }
    }

    bool DialogueShown() const { return ui->eventBtn->gameObject()->activeInHierarchy(); }
    // Presses "next" while the dialogue shows, otherwise the control under the hand, until the
    // tutorial is no longer under way; false when it stalls.
    bool Play(int presses = 40) {
        const auto ready = [this] { return !ui->isTutorialPlaying || DialogueShown() || ui->HandShown(); };
        if (!game->StepUntil([this] { return ui->isTutorialPlaying; }, 600)) return false;
        for (int press = 0; press < presses; ++press) {
            if (!game->StepUntil(ready, 600)) return false;
            if (!ui->isTutorialPlaying) return true;
            // A dialogue goes on by its button; a step by a tap where the hand's fingertip points.
            game->finger.Click(DialogueShown() ? engine::test::UiDriver::ScreenPoint(*ui->eventBtn->gameObject())
                                               : engine::test::UiDriver::PivotPoint(*ui->tutorialObject->gameObject()));
            Settle();
        }
        return !ui->isTutorialPlaying;
    }
    int Reported() const { return reports.Count(engine::LogType::Log, "[GameServer] POST_TutorialWrite 200"); }

    engine::LogCapture reports;
    TutorialUI* ui = nullptr;
};

TEST_P(TutorialStepsEndToEndTest, RunsFromItsGateToItsFinish) {
    const Case& c = GetParam();
    PrepareAndEnterTheLobby();
    ASSERT_TRUE(Play()) << "stuck at step " << ui->tutorialIndex << "." << ui->tutorialSubIndex;
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Reported(), 1);
    EXPECT_TRUE(Data().tutorialIsClear[static_cast<std::size_t>(c.tutorial)]);
    EXPECT_EQ(ui->HandShown(), c.handStays);
    if (!c.handStays) {
        const auto* main = GlobalData::FindObjectScript<MainPopup>("MainPopup");
        ASSERT_NE(main, nullptr);
        for (const auto& tab : main->toggles)
            EXPECT_TRUE(tab->interactable()) << tab->gameObject()->name << ": the interface is unlocked";
    }
    ExpectNoFailure();

    // The server keeps it: the next login starts no tutorial.
    ASSERT_TRUE(Run("MainScene"));
    EXPECT_TRUE(Data().tutorialIsClear[static_cast<std::size_t>(c.tutorial)]);
}

INSTANTIATE_TEST_SUITE_P(Tutorials, TutorialStepsEndToEndTest, ::testing::ValuesIn(Cases));

} // namespace
} // namespace gameserver::test::gameserver_TutorialStepsEndToEndTest
