// The lobby tutorials against the local game server, from a new guest who skipped the tutorial
// battle: the first draws of tutorial 1 with the requests they send, the branches of a resumed draw,
// and a run that presses only "next" and the control under the hand through tutorials 1 to 3.
#include "LobbyEndToEnd.h"

#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/io/SecureStore.h"
#include "engine/ui/ScrollRect.h"
#include "popups/party/PartyPopup.h"
#include "popups/shop/ShopPopup.h"
#include "tutorial/TutorialUI.h"
#include "ui/MainPopup.h"

#include <map>
#include <string>
#include <vector>

namespace gameserver::test::gameserver_LobbyTutorialEndToEndTest {
namespace {

using engine::test::UiDriver;

class LobbyTutorialEndToEndTest : public LobbyEndToEnd {
protected:
    // One run of the app as a player who skipped the tutorial battle, until the lobby stands idle.
    bool RunLobby(bool newDevice) {
        game.reset();
        game = std::make_unique<network::test::GameWorld>(
            [](float) { std::this_thread::sleep_for(std::chrono::microseconds(300)); });
        RegisterGameScenes();
        engine::Application::SetPersistentDataPath(device.string());
        engine::Prefs::UseFile(device / "prefs.json");
        if (newDevice) engine::SecureStore::Delete("Token");
        game->scope.service->SetRemoteValues({{"ShowSoftTestVersion", "0"}, {"ShouldTutorialFirst", "false"}});
        NetWorkManager::Settings() = NetWorkSettings();
        NetWorkManager::Settings().SetBaseUrl(server->BaseUrl());
        NetWorkManager::Instance().Clear();
        log = std::make_unique<engine::LogCapture>();
        engine::SceneManager::LoadScene(FirstScene);
        if (!game->ArriveIn("MainScene", 4000) || !Idle()) return false;
        frame = engine::FindObjectOfType<TutorialUI>(true);
        return frame != nullptr;
    }

    // The requests the game sent and had answered since `from`, as "endpoint body", in order.
    std::vector<std::string> Sent(std::size_t from = 0) const {
        std::vector<std::string> sent;
        constexpr std::string_view Mark = "HTTPRequestStates : finished ";
        const auto entries = log->Entries();
        for (std::size_t i = from; i < entries.size(); ++i)
            if (entries[i].message.starts_with(Mark)) sent.push_back(entries[i].message.substr(Mark.size()));
        return sent;
    }
    std::size_t LogSize() const { return log->Entries().size(); }
    static std::vector<std::string> Only(const std::vector<std::string>& sent, std::string_view endpoint) {
        std::vector<std::string> picked;
        for (const std::string& request : sent)
            if (request.starts_with(std::string(endpoint) + " ")) picked.push_back(request);
        return picked;
    }

    bool DialogueShown() const { return frame->eventBtn->gameObject()->activeInHierarchy(); }
    bool HandShown() const { return frame->HandShown(); }
    engine::GameObject& Hand() const { return *frame->tutorialObject->gameObject(); }
    static ShopPopup& Shop() { return *GlobalData::FindObjectScript<ShopPopup>("ShopPopup"); }
    static PartyPopup& Party() { return *GlobalData::FindObjectScript<PartyPopup>("PartyPopup"); }

    // Presses "next" until the dialogue has closed.
    void CloseDialogue() {
        for (int press = 0; press < 40 && DialogueShown(); ++press) {
            game->finger.Click("EventBtn");
            game->Step(2);
        }
        ASSERT_FALSE(DialogueShown());
        game->Step();
    }
    // A tap on the control under the hand.
    void TapHand() {
        game->finger.Click(UiDriver::PivotPoint(Hand()));
        game->Step();
    }
    bool Until(const std::function<bool()>& done, int frames = 3000) { return game->StepUntil(done, frames); }

    std::unique_ptr<engine::LogCapture> log;
    TutorialUI* frame = nullptr;
};

TEST_F(LobbyTutorialEndToEndTest, TheFirstDrawsSpendTheEpicTicketsThenTheNormalOnesAndReportOnce) {
    ASSERT_TRUE(RunLobby(true));
    const auto& tickets = UserData::Instance().goodsinfo.tiket;
    ASSERT_EQ(tickets[static_cast<std::size_t>(TicketType::Normal)], 10);
    ASSERT_EQ(tickets[static_cast<std::size_t>(TicketType::Epic)], 10);
    ASSERT_TRUE(Until([this] { return DialogueShown(); }));
    EXPECT_EQ(frame->playingTutorial, 1);
    ASSERT_NO_FATAL_FAILURE(CloseDialogue());

    // P0 opens the shop, which holds still on its draws.
    ASSERT_TRUE(HandShown());
    TapHand();
    ASSERT_TRUE(Until([this] { return DialogueShown(); }));
    ASSERT_TRUE(Shop().popupActive());
    EXPECT_EQ(Shop().uiObjs[0]->anchoredPosition(), (engine::Vector2{0.0f, 850.0f}));
    const engine::ScrollRect& scroll =
        *Shop().uiObjs[0]->parent()->parent()->gameObject()->GetComponent<engine::ScrollRect>();
    EXPECT_FALSE(scroll.vertical);
    ASSERT_NO_FATAL_FAILURE(CloseDialogue());

    // P1, the epic ten-draw: ten draws of kind 2, one after the other, and the report once the
    // result list shows.
    ASSERT_TRUE(HandShown());
    EXPECT_EQ(Hand().transform()->position(), frame->Target(1)->position());
    const std::size_t before = LogSize();
    TapHand();
    ASSERT_TRUE(Until([] { return Shop().isDirecting; }, 6000));
    ASSERT_TRUE(Until([this] { return HandShown(); }));
    ASSERT_TRUE(Idle());
    const std::vector<std::string> first = Sent(before);
    EXPECT_EQ(Only(first, "Get_DrawItem"), std::vector<std::string>(10, "Get_DrawItem {\"drawType\":2}"));
    EXPECT_EQ(Only(first, "POST_TutorialWrite"), (std::vector<std::string>{"POST_TutorialWrite {\"tutorialIndex\":1}"}));
    EXPECT_EQ(Hand().transform()->position(), frame->Target(2)->position()) << "P2";

    // P2 closes the list; the hand goes to the normal ten-draw, whose result closes the tutorial.
    TapHand();
    ASSERT_TRUE(Until([this] { return HandShown() && frame->tutorialSubIndex == 3; }));
    EXPECT_EQ(Hand().transform()->parent(), Shop().btns[19]->transform());
    const std::size_t second = LogSize();
    TapHand();
    ASSERT_TRUE(Until([] { return Shop().isDirecting; }, 6000));
    ASSERT_TRUE(Until([this] { return HandShown() && frame->tutorialSubIndex == 4; }));
    TapHand();
    ASSERT_TRUE(Until([this] { return !frame->isTutorialPlaying; }));
    ASSERT_TRUE(Idle());
    const std::vector<std::string> rest = Sent(second);
    EXPECT_EQ(Only(rest, "Get_DrawItem"), std::vector<std::string>(10, "Get_DrawItem {\"drawType\":1}"));
    EXPECT_TRUE(Only(rest, "POST_TutorialWrite").empty()) << "tutorial 1 is reported once";
    EXPECT_TRUE(UserData::Instance().tutorialIsClear[1]);
    EXPECT_EQ(tickets[static_cast<std::size_t>(TicketType::Normal)], 0);
    EXPECT_EQ(tickets[static_cast<std::size_t>(TicketType::Epic)], 0);
}

// A draw resumed with the epic tickets spent goes to the normal ten-draw; with the normal tickets
// spent too, the tutorial ends as soon as no result is shown.
TEST_F(LobbyTutorialEndToEndTest, AResumedDrawSkipsWhatItsTicketsNoLongerAllow) {
    const struct Case {
        const char* what;
        int normal;
        int epic;
    } cases[] = {{"the epic tickets spent", 10, 0}, {"both spent", 0, 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(RunLobby(true)) << c.what;
        ASSERT_TRUE(Until([this] { return DialogueShown(); }));
        ASSERT_NO_FATAL_FAILURE(CloseDialogue());
        TapHand();
        ASSERT_TRUE(Until([this] { return DialogueShown(); })) << c.what;
        ASSERT_TRUE(Idle()) << "the shop's own requests";
        // The tickets as an earlier session left them, read when the shop's dialogue closes.
        auto& tickets = UserData::Instance().goodsinfo.tiket;
        tickets[static_cast<std::size_t>(TicketType::Normal)] = c.normal;
        tickets[static_cast<std::size_t>(TicketType::Epic)] = c.epic;
        const std::size_t before = LogSize();
        ASSERT_NO_FATAL_FAILURE(CloseDialogue());
        Until([this] { return frame->tutorialSubIndex == 3 || UserData::Instance().tutorialIsClear[1]; });
        if (c.normal == 10) {
            EXPECT_EQ(frame->tutorialSubIndex, 3) << c.what;
            EXPECT_EQ(Hand().transform()->parent(), Shop().btns[19]->transform()) << c.what;
            EXPECT_TRUE(frame->isTutorialPlaying);
        } else {
            EXPECT_TRUE(UserData::Instance().tutorialIsClear[1]) << c.what;
            EXPECT_NE(frame->playingTutorial, 1) << "tutorial 2 may follow at once";
            EXPECT_TRUE(Only(Sent(before), "Get_DrawItem").empty());
            EXPECT_TRUE(Only(Sent(before), "POST_TutorialWrite").empty()) << "reported when its first result showed";
        }
    }
}

// Pressing only "next" and the control under the hand, a new player goes through the first draws
// and the party, and is sent to the first campaign stage; the server keeps what was done. The one
// other press is the party screen's "DoneBtn" after tutorial 2: tutorial 3 waits for the main screen,
// with the party screen closed, and no step points there.
TEST_F(LobbyTutorialEndToEndTest, ANewPlayerFollowingTheHandClearsTheFirstTutorialsAndTheNextLoginGoesOn) {
    ASSERT_TRUE(RunLobby(true));
    const auto campaignReported = [this] {
        return UserData::Instance().tutorialIsClear[3] && frame->isTutorialPlaying && HandShown();
    };
    for (int frameCount = 0; frameCount < 40000 && !campaignReported(); ++frameCount) {
        if (DialogueShown() && frame->gameEvent.eventEnd) {
            game->finger.Click("EventBtn");
        } else if (HandShown() && NetWorkManager::Instance().currentLoadCountIsZero() &&
                   frame->gameEvent.eventEnd) {
            TapHand();
        } else if (!frame->isTutorialPlaying && UserData::Instance().tutorialIsClear[2] && Party().popupActive() &&
                   NetWorkManager::Instance().currentLoadCountIsZero()) {
            ClickAt(*Party().btns[8]->gameObject());
        }
        game->Step();
    }
    ASSERT_TRUE(campaignReported());
    EXPECT_EQ(frame->tutorialIndex, 13);
    EXPECT_EQ(Hand().transform()->position(), frame->Target(7)->GetChild(0)->position()) << "the hand on P7";
    ASSERT_TRUE(Idle());
    const std::vector<std::string> reports = Only(Sent(), "POST_TutorialWrite");
    EXPECT_EQ(reports, (std::vector<std::string>{"POST_TutorialWrite {\"tutorialIndex\":0}",
                                                 "POST_TutorialWrite {\"tutorialIndex\":1}",
                                                 "POST_TutorialWrite {\"tutorialIndex\":2}",
                                                 "POST_TutorialWrite {\"tutorialIndex\":3}"}));

    ASSERT_TRUE(RunLobby(false));
    const auto& cleared = UserData::Instance().tutorialIsClear;
    for (int tutorial = 0; tutorial < TutorialUI::TutorialCount; ++tutorial)
        EXPECT_EQ(cleared[static_cast<std::size_t>(tutorial)], tutorial <= 3) << tutorial;
    ASSERT_TRUE(Until([this] { return DialogueShown(); }));
    EXPECT_EQ(frame->playingTutorial, 4);
}

} // namespace
} // namespace gameserver::test::gameserver_LobbyTutorialEndToEndTest
