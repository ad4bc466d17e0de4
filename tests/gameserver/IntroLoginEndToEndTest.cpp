// The game from its first scene through the login against the local game server: the intro, the
// login scene, the real request queue, transport and reply conversion, over runs of the app on one
// device.
#include "network/GameWorld.h"

#include "Runtime/ServiceSdk/SecretFilter.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/io/SecureStore.h"
#include "gameserver/GameServer.h"
#include "login/NetWorkPopup.h"
#include "network/NetWorkManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string_view>
#include <thread>

namespace gameserver::test::gameserver_IntroLoginEndToEndTest {
namespace {

using network::test::GameWorld;
using T = NetWorkURLType;
using Names = std::vector<std::string>;

// Makes a new folder with a unique name on each call, so tests running side by side don't share
// files. mkdtemp writes the final name over the six X characters in place, which is why the
// pattern is a writable string and is itself the result.
std::filesystem::path TemporaryFolder(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    return pattern;
}

// The endpoints the login sends after its account request: wave 1, then wave 2 with the endless
// use record after a guest login.
Names Waves(bool guest) {
    // The order counts, because the tests compare this list name by name with what the server
    // logged. It comes to 42 requests for a token login (11, then 8, 9 and 14) and 43 for a guest.
    Names sent{"Get_UserInformationInquiry",
               "Get_MainStageInfo",
               "Get_HeroCharacts",
               "Get_NormalCharacts",
               "Get_EventData",
               "Get_TutorialRead",
               "Get_Energy",
               "Get_Moneys",
               "Get_ExpAndTickets",
               "Get_ClearTiket_NotUse",
               "Get_DungeonTiket"};
    if (guest) sent.push_back("POST_UseEndlessDungeonInfo");
    for (const char* name :
         {"POST_BattlePass", "POST_BattlePassInfo", "POST_EndlessDungeonInfo", "POST_WeeklyDungeonInfo",
          "Post_SeasonDungeonInfo", "Get_IPDungeonInfo", "Get_DestinyDungeonInfo", "Get_Equipments"})
        sent.push_back(name);
    sent.insert(sent.end(), 9, "Get_DailyQuest");
    sent.insert(sent.end(), 14, "Get_Achievement");
    return sent;
}

Names Join(std::initializer_list<Names> parts) {
    Names all;
    for (const Names& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Both folders last for the whole test while the world and the log capture are replaced by each
// Run, so what a later run still knows comes from the device folder or from the server.
class IntroLoginEndToEndTest : public ::testing::Test {
protected:
    IntroLoginEndToEndTest() : device(TemporaryFolder("device")), serverData(TemporaryFolder("server")) {}
    ~IntroLoginEndToEndTest() override {
        // The world goes first, while the server it talks to is still there, and the folders go
        // last, when neither uses them. The network settings are shared by the whole process, so
        // they return to their defaults for the next test.
        game.reset();
        server.reset();
        NetWorkManager::Settings() = NetWorkSettings();
        // With an error code remove_all reports a failed removal instead of throwing, which must
        // not happen in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(device, ignored);
        std::filesystem::remove_all(serverData, ignored);
    }

    void StartServer(int status = 0) {
        // The old server has to be gone before the new one opens the same data folder; assigning
        // alone would build the new one first.
        server.reset();
        GameServerOptions options;
        // Port 0 lets the system pick a free port, so Run must ask the server for its address each
        // time.
        options.port = 0;
        options.dataFolder = serverData;
        options.serverStatus = status;
        // Requests() reads the server's log lines, so without this it would find none.
        options.logRequests = true;
        server = std::make_unique<GameServer>(options);
    }

    // One run of the app on the device from its first scene: a new world and process state over the
    // device's folder and preferences, with `remote` as the remote configuration. Steps until the
    // run settles in `scene` with an idle queue; false when the frames run out first.
    bool Run(const std::string& scene, std::map<std::string, std::string> remote = {}, bool newDevice = false,
             int maxFrames = 3000) {
        // Ends the old world before the new one is built, so two never exist at once.
        game.reset();
        // The requests travel over a real connection, so the callback sleeps half a millisecond of
        // real time to give them a chance to be answered before the frames run out.
        game = std::make_unique<GameWorld>([](float) { std::this_thread::sleep_for(std::chrono::microseconds(500)); });
        engine::Application::SetPersistentDataPath(device.string());
        engine::Prefs::UseFile(device / "prefs.json");
        // Only the stored token goes; the other files and the preferences stay. Without a token
        // the login makes a new guest account.
        if (newDevice) engine::SecureStore::Delete("Token");
        game->scope.service->SetRemoteValues(std::move(remote));
        NetWorkManager::Settings() = NetWorkSettings();
        NetWorkManager::Settings().SetBaseUrl(server->BaseUrl());
        // The request queue is a single shared object, so anything left from an earlier run would
        // otherwise be carried into this one.
        NetWorkManager::Instance().Clear();
        // Starts before the first scene loads, so that the first request is caught, and replaces
        // the earlier capture, so that Requests() sees this run alone.
        log = std::make_unique<engine::LogCapture>();
        engine::SceneManager::LoadScene(FirstScene);
        return game->ArriveIn(scene, maxFrames) &&
               game->StepUntil([] { return NetWorkManager::Instance().currentLoadCountIsZero(); }, 2000);
    }
    // The requests the server saw in this run, in order.
    Names Requests() const {
        Names requests;
        for (const engine::LogCapture::Entry& entry : log->Entries()) {
            if (!entry.message.starts_with("[GameServer] ")) continue;
            // 13 is the length of the prefix with its space. The name runs to the next space, or
            // to the end if there is none: "[GameServer] Get_Energy 200" would give "Get_Energy".
            const std::string_view rest = std::string_view(entry.message).substr(13);
            requests.emplace_back(rest.substr(0, rest.find(' ')));
        }
        return requests;
    }
    // A failed ASSERT leaves only this function: the failure is recorded, but the calling test
    // goes on.
    void Idle() {
        ASSERT_TRUE(game->StepUntil([] { return NetWorkManager::Instance().currentLoadCountIsZero(); }, 2000));
    }

    std::filesystem::path device;
    std::filesystem::path serverData;
    std::unique_ptr<GameServer> server;
    std::unique_ptr<GameWorld> game;
    std::unique_ptr<engine::LogCapture> log;
};

TEST_F(IntroLoginEndToEndTest, ANewGuestPlaysTheCampaignBattleAndComesBackToTheLobbyWithItsToken) {
    StartServer();
    ASSERT_TRUE(Run("InGameScene")) << "the active scene is " << GameWorld::ActiveScene();
    EXPECT_EQ(Requests(), Join({{"Get_SeverStatus", "POST_GuestLogin"},
                                Waves(true),
                                Names(12, "POST_UseNormalCharacts"),
                                {"POST_UnitExpAndTickets", "POST_TutorialWrite", "Get_NormalCharacts"},
                                Names(3, "POST_UseNormalCharacts")}));
    for (const std::string& name : game->Events())
        EXPECT_EQ(name.find("Server_"), std::string::npos) << name;
    EXPECT_EQ(UserData::Instance().enterUnits.size(), 3u);

    const std::optional<std::string> token = engine::SecureStore::Get("Token");
    ASSERT_TRUE(token && token->size() >= 32);
    EXPECT_EQ(UserData::Instance().token, *token);
    const auto mode = std::filesystem::status(engine::SecureStore::File()).permissions();
    // The mask drops the special mode bits, leaving the nine permission bits, which must be
    // exactly 0600.
    EXPECT_EQ(mode & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    for (const engine::LogCapture::Entry& entry : log->Entries())
        EXPECT_EQ(entry.message.find(*token), std::string::npos) << "the token is never logged";
    EXPECT_EQ(KesUtil::ServiceSdk::SecretFilter::Redact("t=" + *token), "t=[secret]");

    // The battle clears stage 0.
    UserData::Instance().SaveUserData(T::POST_ClearMainStageInfo);
    // The next Run destroys this world and clears the queue, so the save has to be answered first
    // or the cleared stage could be lost.
    Idle();

    ASSERT_TRUE(Run("MainScene")) << "the active scene is " << GameWorld::ActiveScene();
    EXPECT_EQ(Requests(), Join({{"Get_SeverStatus", "POST_TokenLogin"}, Waves(false)}));
    // The new run starts from a fresh player state, so this 1 was downloaded from the server.
    EXPECT_EQ(UserData::Instance().userInfo.campaignStage, 1);
    EXPECT_EQ(engine::SecureStore::Get("Token"), token) << "the same account";
}

TEST_F(IntroLoginEndToEndTest, TheRemoteKeysChooseWhereANewPlayerLands) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> remote;
        const char* scene;
        Names startPath;
    };
    // An empty startPath, as in the tutorial case, compares nothing, so there the scene alone
    // decides.
    const Case cases[] = {
        {"the defaults", {}, "InGameScene", Names(3, "POST_UseNormalCharacts")},
        {"the tutorial battle first",
         {{"ShowSoftTestVersion", "0"}, {"ShouldTutorialFirst", "true"}},
         "TutorialScene",
         {}},
        {"the tutorial battle skipped",
         {{"ShowSoftTestVersion", "0"}},
         "MainScene",
         {"POST_UnitExpAndTickets", "POST_TutorialWrite"}},
    };
    for (const Case& c : cases) {
        StartServer();
        ASSERT_TRUE(Run(c.scene, c.remote, true)) << c.what << ": the active scene is " << GameWorld::ActiveScene();
        const Names requests = Requests();
        // Keeps the subtraction below within the list: with fewer requests than startPath has
        // names, the iterator would fall before its beginning.
        ASSERT_GE(requests.size(), c.startPath.size());
        EXPECT_EQ(Names(requests.end() - static_cast<std::ptrdiff_t>(c.startPath.size()), requests.end()), c.startPath)
            << c.what;
        // The next round replaces the server before Run would drop this world, so it is let go
        // here.
        game.reset();
    }
}

TEST_F(IntroLoginEndToEndTest, AServerInMaintenanceShowsTheNoticeAndNoPlayButton) {
    StartServer(1);
    ASSERT_TRUE(Run("LoginScene"));
    ASSERT_TRUE(game->StepUntil([] { return engine::GameObject::Find("NetWorkNotice") != nullptr; }, 600));
    // Thirty more frames give a late request or play button time to turn up, which the checks
    // below would then catch.
    game->Step(30);
    EXPECT_EQ(Requests(), Names{"Get_SeverStatus"});
    EXPECT_FALSE(engine::GameObject::Find("PlayBtn"));
    EXPECT_EQ(engine::GameObject::Find("NoticeText")->GetComponent<engine::Text>()->text,
              "The server is under maintenance. Please come back later.");
}

} // namespace
} // namespace gameserver::test::gameserver_IntroLoginEndToEndTest
