/*
 * Plays the login scene against a scripted server and checks which requests go out, in which
 * order, what the player state holds afterwards and which scene the game ends in. A test first
 * sets the stored token, the account fields and the remote settings, then opens the scene and
 * steps frames until the download ends or stalls. Replies reach the game through AccountOnServer,
 * whose handlers write straight into the UserData singleton and can change the account for later
 * requests. Expected request lists are put together from the account request, the common waves and
 * whatever the chosen start path adds. Settings have to be in place before the scene opens, since
 * the login runs by itself from there.
 */
#include "GameWorld.h"
#include "ScriptedServer.h"

#include "common/BaseSave.h"
#include "common/GameDefine.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandomSource.h"
#include "engine/io/SecureStore.h"
#include "login/LoginManager.h"
#include "login/NetWorkPopup.h"
#include "ui/SceneSystem.h"

#include <set>

namespace network::test::network_LoginManagerTest {
namespace {

using engine::GameObject;
using T = NetWorkURLType;
using Endpoints = std::vector<T>;

// These two reach the player state through the Get_EventData reply and are expected back in later
// request bodies. They differ so that a mix-up of the two seasonData entries would show.
constexpr int Season = 16;
constexpr int Week = 63;

// The game server as the login sees it, in a few fields: what each reply writes into the player
// state, kept between logins of the same test.
struct AccountOnServer {
    int status = 0;
    std::string token = "guest-token-0001";
    int guests = 0;
    int campaignStage = 0;
    bool firstTutorial = false;
    std::string nickName;
    // Units of which the account holds a copy. The list reply turns each member into one item, and
    // a number missing here into an empty list.
    std::set<int> units{0, 1, 2};

    static UserData& data() { return UserData::Instance(); }

    // The handlers capture this object's address, so it has to stay where it is for as long as the
    // server can still reply. A test may assign a new handler afterwards to replace one of these.
    void Script(ScriptedServer& server) {
        server.replies[T::Get_SeverStatus].apply = [this](const NetWorkServeDatas&) {
            NetWorkManager::Instance().severStatus = status;
        };
        // A guest login starts the account over: stage, tutorial and units go back to their first
        // values. The counter rises before it is used, so the first guest gets guest-token-1,
        // which differs from the token the account starts with. The token goes to both the player
        // state and the secure store.
        server.replies[T::POST_GuestLogin].apply = [this](const NetWorkServeDatas&) {
            token = "guest-token-" + std::to_string(++guests);
            campaignStage = 0;
            firstTutorial = false;
            units = {0, 1, 2};
            data().token = token;
            engine::SecureStore::Set("Token", token);
        };
        // Accepts whatever token is sent and echoes it, so the player state shows which token the
        // login used. The at(0) throws if the packet carries no value.
        server.replies[T::POST_TokenLogin].apply = [](const NetWorkServeDatas& packet) {
            data().token = std::get<std::string>(packet.requestValue.at(0));
        };
        server.replies[T::Get_UserInformationInquiry].apply = [this](const NetWorkServeDatas&) {
            data().userInfo.nickName = nickName;
        };
        server.replies[T::Get_MainStageInfo].apply = [this](const NetWorkServeDatas&) {
            data().userInfo.campaignStage = campaignStage;
        };
        // Wave 2 bodies are expected to hold these numbers, so they show that the reply was
        // applied before those requests were built.
        server.replies[T::Get_EventData].apply = [](const NetWorkServeDatas&) {
            data().seasonData[0].seasonNumber = Season;
            data().seasonData[1].seasonNumber = Week;
        };
        server.replies[T::Get_TutorialRead].apply = [this](const NetWorkServeDatas&) {
            data().tutorialIsClear[0] = firstTutorial;
        };
        // Marks the first tutorial as done for any write, without looking at the packet's values.
        server.replies[T::POST_TutorialWrite].apply = [this](const NetWorkServeDatas&) { firstTutorial = true; };
        // A packet whose first value is false adds the unit named by its second value; one
        // starting with true leaves the set alone. As a set, it ignores a unit sent twice.
        server.replies[T::POST_UseNormalCharacts].apply = [this](const NetWorkServeDatas& packet) {
            if (!std::get<bool>(packet.requestValue.at(0)))
                units.insert(std::get<std::int32_t>(packet.requestValue.at(1)));
        };
        // Rebuilds the list of every normal unit from the set, so a repeated request replaces the
        // earlier items instead of adding to them. Unit 2, for example, becomes a single item with
        // the second argument 102.
        server.replies[T::Get_NormalCharacts].apply = [this](const NetWorkServeDatas&) {
            for (int unit = 0; unit < GameDefine::NormalUnitSize; ++unit) {
                UserData::ItemList copies;
                if (units.count(unit))
                    copies.push_back(std::make_shared<Item>(unit, 100 + unit, 0, 1, 0, CommonStatusInfo::NoSlots));
                data().ownItemList[ItemType::Unit][unit] = std::move(copies);
            }
        };
        server.replies[T::POST_ClearMainStageInfo].apply = [this](const NetWorkServeDatas&) { ++campaignStage; };
    }
};

// The waves of a login after its account request: wave 1, then wave 2 with the endless use record
// after a guest login, ending with the daily quests and the achievements.
Endpoints Waves(bool guest) {
    // Order matters, as the tests compare whole sequences. A token login gives 11 + 8 + 9 + 14 =
    // 42 requests, and a guest login 43.
    Endpoints sent{T::Get_UserInformationInquiry,
                   T::Get_MainStageInfo,
                   T::Get_HeroCharacts,
                   T::Get_NormalCharacts,
                   T::Get_EventData,
                   T::Get_TutorialRead,
                   T::Get_Energy,
                   T::Get_Moneys,
                   T::Get_ExpAndTickets,
                   T::Get_ClearTiket_NotUse,
                   T::Get_DungeonTiket};
    // The extra record belongs exactly here, after the first eleven requests and before the battle
    // pass ones.
    if (guest) sent.push_back(T::POST_UseEndlessDungeonInfo);
    for (T type : {T::POST_BattlePass, T::POST_BattlePassInfo, T::POST_EndlessDungeonInfo, T::POST_WeeklyDungeonInfo,
                   T::Post_SeasonDungeonInfo, T::Get_IPDungeonInfo, T::Get_DestinyDungeonInfo, T::Get_Equipments})
        sent.push_back(type);
    sent.insert(sent.end(), 9, T::Get_DailyQuest);
    sent.insert(sent.end(), 14, T::Get_Achievement);
    return sent;
}

// Keeps order and repeats, and an empty part adds nothing, so cases without follow-up requests can
// pass an empty list.
Endpoints Join(std::initializer_list<Endpoints> parts) {
    Endpoints all;
    for (const Endpoints& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Shows an object of its own accord, a few frames after it starts.
struct LateReveal : engine::Component {
    engine::Ref<GameObject> target;
    int frames = 0;
    void Update() override {
        // The equality makes this fire in one frame, the fifth. If the target is gone by then,
        // nothing is shown later either.
        if (++frames == 5 && target) target->SetActive(true);
    }
};

// A screen of the login's own kind whose login does not run, for its developer shortcuts.
LoginManager& ShortcutScreen() {
    auto* screen = GameObject::Create("Shortcuts")->AddComponent<LoginManager>();
    // Switched off in the same call that adds it, with no frame stepped in between. Its methods
    // and coroutines can still be called directly.
    screen->SetEnabled(false);
    return *screen;
}

// Builds the game and a scripted account anew for each test. The constructor installs the default
// replies before the test body runs, so replies set in a test win over them.
class LoginManagerTest : public ::testing::Test {
protected:
    LoginManagerTest() {
        game.LoadShippedWords();
        game.PlaceServices(false);
        account.Script(server);
    }

    FirebaseConstant& Remote() { return FirebaseManager::Constant(); }

    // Opens the login scene and steps until its download has ended (the play button shows), the
    // scene has gone, or the queue has stayed idle for a while after the status reply; the screen,
    // or null once the scene has gone.
    LoginManager* Open(int maxFrames = 600) {
        game.Load("LoginScene");
        game.Step();
        // Held through a Ref so that it turns null once the scene is destroyed; the loop below and
        // the callers rely on that to notice that the login has left.
        login = engine::Ref<LoginManager>(engine::FindObjectOfType<LoginManager>());
        int idleFrames = 0;
        game.StepUntil(
            [&] {
                // An empty queue alone proves nothing, because it is also empty before the first
                // request. The status event has to have been logged as well.
                const bool idle =
                    NetWorkManager::Instance().currentLoadCountIsZero() && game.EventCount("Login_ServerData_01") > 0;
                // A busy frame puts the count back to zero, so it takes eleven idle frames in a
                // row to end the wait. Short gaps between two waves therefore do not end it.
                idleFrames = idle ? idleFrames + 1 : 0;
                // Checks for a vanished screen before anything else, then for the normal end, and
                // last for a login that has stalled, as under maintenance.
                return !login || PlayShown() || idleFrames > 10;
            },
            maxFrames);
        return login.get();
    }
    // Asks for activeInHierarchy, so a button that is active itself but sits under a hidden parent
    // counts as not shown.
    bool PlayShown() const { return login && login->btns[0]->gameObject()->activeInHierarchy(); }
    // Gives the values of the first request of that type, even if more followed. No such request
    // and a request without values both give an empty list.
    std::vector<RequestValue> ValuesOf(T type) const {
        for (const NetWorkServeDatas& packet : server.requests)
            if (packet.netWorkURLType == type) return packet.requestValue;
        return {};
    }

    // Declared before the game, whose tick callback uses it: members are built in this order and
    // destroyed in reverse, so the server outlives the callback.
    ScriptedServer server;
    GameWorld game{[this](float seconds) { server.Tick(seconds); }};
    AccountOnServer account;
    engine::Ref<LoginManager> login;
};

TEST_F(LoginManagerTest, ANewGuestDownloadsBothWavesAndGoesStraightIntoTheCampaignBattle) {
    Open();
    ASSERT_TRUE(game.ArriveIn("InGameScene"));
    // Twelve unit posts come before the list is fetched again; the three at the end follow that
    // new list, one for each party slot.
    Endpoints newUnits(12, T::POST_UseNormalCharacts);
    EXPECT_EQ(server.Endpoints(), Join({{T::Get_SeverStatus, T::POST_GuestLogin},
                                        Waves(true),
                                        newUnits,
                                        {T::POST_UnitExpAndTickets, T::POST_TutorialWrite, T::Get_NormalCharacts},
                                        Endpoints(3, T::POST_UseNormalCharacts)}));
    // The 63 comes from the Get_EventData reply of wave 1, so a body built before that reply could
    // not carry it.
    EXPECT_EQ(ValuesOf(T::POST_UseEndlessDungeonInfo), (std::vector<RequestValue>{Week, 0}));
    EXPECT_EQ(ValuesOf(T::Post_SeasonDungeonInfo), (std::vector<RequestValue>{Season}));
    EXPECT_EQ(ValuesOf(T::POST_UnitExpAndTickets), (std::vector<RequestValue>{0, 0, 0, 10, 10, 0}));

    UserData& data = UserData::Instance();
    // An assertion rather than an expectation, since the loop below indexes three entries.
    ASSERT_EQ(data.enterUnits.size(), 3u);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(data.enterUnits[static_cast<std::size_t>(slot)]->index, slot);
        EXPECT_EQ(data.enterUnits[static_cast<std::size_t>(slot)]->slotIndexs->at(0), slot) << "campaign party slot";
    }
    for (int tutorial = 2; tutorial <= 5; ++tutorial)
        EXPECT_TRUE(data.tutorialIsClear[static_cast<std::size_t>(tutorial)]);
    EXPECT_EQ(GameStatic::stageType, StageType::CampaignStage);
    EXPECT_TRUE(GameStatic::isDataLoadSucces);
    EXPECT_EQ(engine::SecureStore::Get("Token"), "guest-token-1");

    // This local list hides the fixture's screen reference of the same name. Events with other
    // prefixes are left out, so they cannot disturb the expected order.
    std::vector<std::string> login;
    for (const std::string& name : game.Events())
        if (name.starts_with("Login_") || name.starts_with("PlayBtn") || name.starts_with("FirstTest"))
            login.push_back(name);
    EXPECT_EQ(login, (std::vector<std::string>{"Login_Start", "Login_ServerData_01", "Login_ServerData_02",
                                               "Login_ServerData_03", "PlayBtnOnLogin", "FirstTest_8_22"}));
    EXPECT_FALSE(game.EventData("FirstTest_8_22")->Find("ButtonActive")->AsBool());
    EXPECT_TRUE(game.EventData("Login_ServerData_02")->Contains("sessionTime"));
}

TEST_F(LoginManagerTest, AStoredTokenLogsInAndAReturningPlayerGoesToTheLobby) {
    engine::SecureStore::Set("Token", "stored-token-77");
    account.campaignStage = 4;
    account.firstTutorial = true;
    Open();
    ASSERT_TRUE(game.ArriveIn("MainScene"));
    // Nothing may follow the waves: the unit, ticket and tutorial posts belong to the first
    // battle, which this account has behind it.
    EXPECT_EQ(server.Endpoints(), Join({{T::Get_SeverStatus, T::POST_TokenLogin}, Waves(false)}))
        << "no endless use record and no first-battle requests";
    EXPECT_EQ(ValuesOf(T::POST_TokenLogin), (std::vector<RequestValue>{std::string("stored-token-77")}));
    EXPECT_EQ(UserData::Instance().token, "stored-token-77");
    EXPECT_TRUE(UserData::Instance().enterUnits.empty());
}

// Enters through a real scene change rather than a direct load, so the download can finish while
// the change is still running. The play press must then wait: no failed press may be logged, and
// exactly one good one.
TEST_F(LoginManagerTest, ADownloadThatEndsWhileTheSceneStillFadesInPressesPlayOnceTheChangeIsOver) {
    engine::SecureStore::Set("Token", account.token);
    account.firstTutorial = true;
    account.campaignStage = 4;
    game.Load("Empty");
    SceneSystem::Instance().ChangeScene("LoginScene");
    ASSERT_TRUE(game.StepUntil([&] { return game.EventCount("Login_ServerData_03") > 0; }, 600));
    EXPECT_TRUE(SceneSystem::Instance().isChanging()) << "the stand-in server answers faster than the fade";
    ASSERT_TRUE(game.ArriveIn("MainScene"));
    EXPECT_EQ(game.EventCount("FirstTest_8_22_FAIL"), 0);
    EXPECT_EQ(game.EventCount("FirstTest_8_22"), 1);
}

TEST_F(LoginManagerTest, APlainTokenFileOfAnOlderInstallIsMovedIntoTheProtectedStoreFirst) {
    BaseSave::SaveBinary<std::string>("Token", "legacy-token-9");
    account.firstTutorial = true;
    account.campaignStage = 1;
    Open();
    // Moving the token covers three things: the login sends the old token in this same run, the
    // plain file is gone, and the secure store holds the value.
    EXPECT_EQ(ValuesOf(T::POST_TokenLogin), (std::vector<RequestValue>{std::string("legacy-token-9")}));
    EXPECT_FALSE(BaseSave::FileExist("Token"));
    EXPECT_EQ(engine::SecureStore::Get("Token"), "legacy-token-9");
}

// Replaces the fixture's list reply, so units 1 and 2 never gain an item although the login posts
// them.
TEST_F(LoginManagerTest, ANewUnitThatNeverReachesTheListsLeavesItsPartySlotEmpty) {
    // The server takes the new units but its list reply still holds only the first unit.
    server.replies[T::Get_NormalCharacts].apply = [](const NetWorkServeDatas&) {
        for (int unit = 0; unit < GameDefine::NormalUnitSize; ++unit) {
            UserData::ItemList copies;
            if (unit == 0) copies.push_back(std::make_shared<Item>(0, 100, 0, 1, 0, CommonStatusInfo::NoSlots));
            UserData::Instance().ownItemList[ItemType::Unit][unit] = std::move(copies);
        }
    };
    // Created before the scene opens, so that warnings logged during the login fall within its
    // lifetime.
    engine::LogCapture log;
    Open();
    ASSERT_TRUE(game.ArriveIn("InGameScene"));
    // The party holds just the unit that was found, without null entries for the others. Three
    // slots minus one filled leaves the two warnings expected below.
    ASSERT_EQ(UserData::Instance().enterUnits.size(), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "stays empty"), 2);
}

TEST_F(LoginManagerTest, StartPathZeroFollowsTheFirstTutorialRuleAndOtherPathsGoNowhere) {
    struct Case {
        const char* what;
        int path;
        bool tutorialDone;
        bool tutorialFirst;
        std::string scene;
        Endpoints after;
    };
    // Path 0 with an open tutorial lets ShouldTutorialFirst choose between the tutorial battle and
    // the lobby, and the lobby route posts two extra requests. With the tutorial done, that
    // setting no longer matters. Path 2 stays on the login screen.
    const Case cases[] = {
        {"skips the tutorial battle", 0, false, false, "MainScene", {T::POST_UnitExpAndTickets, T::POST_TutorialWrite}},
        {"plays the tutorial battle", 0, false, true, "TutorialScene", {}},
        {"tutorial done", 0, true, true, "MainScene", {}},
        {"another path", 2, false, false, "LoginScene", {}},
    };
    for (const Case& c : cases) {
        // A player who finished the first battle comes back with the token of that account.
        account.firstTutorial = c.tutorialDone;
        // Restarts the numbering, so each guest round hands out guest-token-1 again.
        account.guests = 0;
        // The presence of a stored token decides between token and guest login, so the one left by
        // the previous round has to be removed for a guest case.
        if (c.tutorialDone) {
            engine::SecureStore::Set("Token", account.token);
        } else {
            engine::SecureStore::Delete("Token");
        }
        server.requests.clear();
        Remote().ShowSoftTestVersion->SetAsInt(c.path);
        Remote().ShouldTutorialFirst->SetAsBool(c.tutorialFirst);
        // This static outlives a round. Setting it to another value first means that a Tutorial
        // found below was written by this round's login.
        GameStatic::stageType = StageType::CampaignStage;
        game.Load("Empty");
        // Event counts run on across the rounds, so the check below compares against the count
        // taken here.
        const int presses = game.EventCount("PlayBtnOnLogin");
        Open();
        if (c.scene == "LoginScene") {
            game.Step(60);
            EXPECT_EQ(game.ActiveScene(), "LoginScene") << c.what;
            EXPECT_EQ(game.EventCount("PlayBtnOnLogin"), presses + 1) << "pressed, and nothing else";
        } else {
            ASSERT_TRUE(game.ArriveIn(c.scene)) << c.what;
        }
        // From here on this name hides the fixture's account, which is why the account fields are
        // set further up.
        const T account = c.tutorialDone ? T::POST_TokenLogin : T::POST_GuestLogin;
        EXPECT_EQ(server.Endpoints(), Join({{T::Get_SeverStatus, account}, Waves(!c.tutorialDone), c.after})) << c.what;
        if (c.scene == "TutorialScene") {
            EXPECT_EQ(GameStatic::stageType, StageType::Tutorial);
            EXPECT_EQ(UserData::Instance().dungeonStage, 0);
        }
    }
}

TEST_F(LoginManagerTest, ServerMaintenanceShowsTheNoticeAndNoPlayButton) {
    struct Case {
        int status;
        bool notice;
    };
    // All three values stop the login after the status request, but 1 and 2 bring up the notice
    // while 7 shows none. With no play button to wait for, Open returns through its idle count.
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{7, false}}) {
        account.status = c.status;
        server.requests.clear();
        game.Load("Empty");
        Open();
        game.Step(30);
        EXPECT_EQ(server.Endpoints(), Endpoints{T::Get_SeverStatus}) << c.status;
        EXPECT_FALSE(PlayShown()) << c.status;
        const GameObject* notice = GameObject::Find("NetWorkNotice");
        EXPECT_EQ(notice != nullptr, c.notice) << c.status;
        // Closes the notice through its own button, so that it is not found again in the next
        // round; the case of 7 expects none.
        if (notice) NetWorkPopup::Instance().ButtonFuntion("NoticeBtn", "");
    }
}

TEST_F(LoginManagerTest, AFailedStatusRequestLetsTheLoginGoOn) {
    // A failed request is not the same as a maintenance status: the player sees a notice, yet the
    // account request still follows as the second one.
    server.replies[T::Get_SeverStatus].fail = true;
    Open();
    EXPECT_TRUE(GameObject::Find("NetWorkNotice")) << "the request layer's notice";
    ASSERT_TRUE(game.ArriveIn("InGameScene"));
    EXPECT_EQ(server.Endpoints()[1], T::POST_GuestLogin);
}

TEST_F(LoginManagerTest, WithTheResetButtonTheLoginWaitsForThePlayerAndTheResetMakesANewGuest) {
    engine::SecureStore::Set("Token", "stored-token-77");
    account.campaignStage = 4;
    account.firstTutorial = true;
    Remote().ShowResetOnLogin->SetAsBool(true);
    // Steps by hand instead of calling Open, because the reset button has to be watched in the
    // frames before the play button appears.
    game.Load("LoginScene");
    game.Step();
    login = engine::Ref<LoginManager>(engine::FindObjectOfType<LoginManager>());
    engine::Button* reset = login->btns[2].get();
    EXPECT_TRUE(reset->gameObject()->activeSelf());
    int resetUsableDuringDownload = 0;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            // Adds one for each frame in which the reset button could be pressed while the play
            // button was still hidden. The total must stay zero.
            resetUsableDuringDownload += !PlayShown() && reset->interactable() ? 1 : 0;
            return PlayShown();
        },
        600));
    EXPECT_EQ(resetUsableDuringDownload, 0);
    EXPECT_TRUE(reset->interactable()) << "usable again with the play button";
    game.Step(30);
    EXPECT_EQ(game.ActiveScene(), "LoginScene") << "no press of its own";
    EXPECT_EQ(game.EventCount("PlayBtnOnLogin"), 0);

    // Kept for comparing addresses only; the reset replaces the player state, so this pointer must
    // not be read through afterwards.
    const UserData* before = &UserData::Instance();
    // Drops the first login's requests, so that index 1 below is the account request of the login
    // after the reset.
    server.requests.clear();
    game.finger.Click(LoginManager::ResetButton);
    ASSERT_TRUE(game.ArriveIn("InGameScene"));
    EXPECT_NE(&UserData::Instance(), before) << "a fresh player state";
    EXPECT_EQ(game.EventCount("ResetStart"), 1);
    EXPECT_EQ(engine::SecureStore::Get("Token"), "guest-token-1");
    EXPECT_EQ(server.Endpoints().at(1), T::POST_GuestLogin);
    EXPECT_EQ(UserData::Instance().enterUnits.size(), 3u);
}

TEST_F(LoginManagerTest, APlayButtonShownByAnotherComponentIsNotPressedByTheLogin) {
    // A voice download that reveals the play button itself rather than its parent.
    LoginVoicePatch::Install([](GameObject& holder, const LoginPatchView& view) {
        // The view's playBtn is the parent, and its first child is the button itself. The parent
        // is shown at once and the button five frames later by another component, which is the
        // case the login must not answer with a press.
        view.playBtn->SetActive(true);
        holder.AddComponent<LateReveal>()->target = view.playBtn->transform()->GetChild(0)->gameObject();
    });
    engine::SecureStore::Set("Token", account.token);
    account.firstTutorial = true;
    account.campaignStage = 2;
    Open();
    ASSERT_TRUE(PlayShown());
    game.Step(60);
    EXPECT_EQ(game.ActiveScene(), "LoginScene");
    EXPECT_EQ(game.EventCount("PlayBtnOnLogin"), 0);
    // The button still has to work for the player, even though the login leaves it alone.
    game.finger.Click(LoginManager::PlayButton);
    EXPECT_TRUE(game.ArriveIn("MainScene"));
}

TEST_F(LoginManagerTest, TheDefaultVoiceDownloadRevealsThePlayButtonsParentAtOnce) {
    game.Load("LoginScene");
    game.Step();
    // The checks take a found object as shown and a null as hidden, after a single frame.
    const GameObject* root = GameObject::Find("PlayBtnRoot");
    ASSERT_NE(root, nullptr) << "revealed: nothing to download";
    EXPECT_FALSE(GameObject::Find(LoginManager::PlayButton)) << "the button itself waits for the download";
    EXPECT_FALSE(GameObject::Find("PatchBarFrame"));
    EXPECT_FALSE(GameObject::Find("PatchText"));
}

TEST_F(LoginManagerTest, TheContentUnlockClearsStagesUpToOneHundredAndKeepsARefusedNickname) {
    struct Case {
        int stage;
        int clearPosts;
        bool refused;
    };
    // From stage 40 the unlock posts 61 clears, which is 100 - 40 + 1. At 100 and at 150 it posts
    // none.
    for (const Case& c : {Case{40, 61, true}, Case{100, 0, false}, Case{150, 0, true}}) {
        account.firstTutorial = true;
        account.campaignStage = c.stage;
        engine::SecureStore::Set("Token", account.token);
        server.requests.clear();
        server.replies[T::POST_SetNickName].fail = c.refused;
        server.replies[T::POST_SetNickName].statusCode = c.refused ? 401 : 200;
        game.Load("Empty");
        Open();
        ASSERT_TRUE(game.ArriveIn("MainScene"));
        LoginManager* login = &ShortcutScreen();
        // Starts this dungeon at 2 so that the unlock has something to raise; 3 is expected below.
        UserData::Instance().ipDungeon = {{"ip_3", 2}};
        // The login has filled the list by now; clearing it leaves just the unlock's own requests
        // to be counted.
        server.requests.clear();
        // Fixes the two draws for the nickname. The first gives the ending 123; if that name is
        // refused, 45 is appended to it, giving 12345. An accepted name leaves the second draw
        // unused.
        engine::Random::SetSource(
            std::make_unique<engine::ScriptedRandomSource>(std::initializer_list<double>{123, 45}));
        const engine::RoutineHandle unlock = login->StartCoroutine(login->ContentUnLockCheat());
        ASSERT_TRUE(game.StepUntil([&] { return !unlock.IsRunning(); }, 2000));
        // Puts the normal source back before the next round's login.
        engine::Random::ResetSource();

        EXPECT_EQ(server.Count(T::POST_ClearMainStageInfo), c.clearPosts) << c.stage;
        EXPECT_EQ(server.Count(T::POST_UserLevelAndExpProcess), 1);
        EXPECT_EQ(server.Count(T::POST_UseIPDungeonInfo), 12);
        EXPECT_EQ(server.Count(T::POST_UseDestinyDungeonInfo), 12);
        const UserData& data = UserData::Instance();
        EXPECT_EQ(data.ipDungeon.at("ip_3"), 3);
        EXPECT_EQ(data.goodsinfo.gold, 500000);
        EXPECT_EQ(data.goodsinfo.tiket, (std::array<int, 4>{500, 500, 500, 500}));
        EXPECT_TRUE(data.heroList[9]->isOwn);
        EXPECT_EQ(ValuesOf(T::POST_SetNickName), (std::vector<RequestValue>{std::string("ORVANTIS_FES_123")}));
        EXPECT_EQ(data.userInfo.nickName, c.refused ? "ORVANTIS_FES_12345" : "ORVANTIS_FES_123")
            << "a second number right after the first when the name is taken";
    }
}

TEST_F(LoginManagerTest, TheTutorialPassMarksAllButTheNinthTutorial) {
    Open();
    LoginManager* cheat = &ShortcutScreen();
    std::array<bool, 50>& cleared = UserData::Instance().tutorialIsClear;
    // A new guest's login already marks some tutorials, so the flags are wiped first. Otherwise
    // one that the pass missed could still look set.
    cleared.fill(false);
    cheat->TutorialPass();
    // The expected pattern is indexes 0 to 22 without index 9, and 23 to 49 untouched.
    for (int tutorial = 0; tutorial < 50; ++tutorial)
        EXPECT_EQ(cleared[static_cast<std::size_t>(tutorial)], tutorial <= 22 && tutorial != 9) << tutorial;
}

TEST_F(LoginManagerTest, TheLoginScreenFitsItsTextsInEveryLanguage) {
    account.nickName = "별빛기사 <b>Luna</b>";
    engine::SecureStore::Set("Token", account.token);
    account.firstTutorial = true;
    account.campaignStage = 3;
    // With the reset button on, the login does not press play by itself, so the screen stays up
    // for the measuring and the pictures.
    Remote().ShowResetOnLogin->SetAsBool(true);
    Open();
    ASSERT_TRUE(PlayShown());
    const engine::Text* nick = GameObject::Find("NickNameText")->GetComponent<engine::Text>();
    // The name contains markup on purpose: it must come through unchanged and with rich text off,
    // so the tags appear as plain characters.
    EXPECT_EQ(nick->text, account.nickName);
    EXPECT_FALSE(nick->richText) << "a name is shown as it stands";
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        GlobalData::Instance().ChangeLangue(static_cast<GlobalData::LanguegeType>(language));
        const std::string name(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        for (std::size_t box = 0; box < login->textBoxes.size(); ++box)
            ExpectInside(*login->textBoxes[box].textBoxes, name + " text " + std::to_string(box));
        // Lets one frame pass after the language change before the picture is taken.
        game.Step();
        game.Picture("Login_" + name);
    }
    // The loop leaves the last language selected, so these are that language's words.
    EXPECT_EQ(login->textBoxes[0].textBoxes->text, "Mulai");
    EXPECT_EQ(login->textBoxes[2].textBoxes->text, "Nama panggilan");
}

TEST_F(LoginManagerTest, TheMaintenanceNoticeOverTheLoginScreenInEveryLanguage) {
    // Status 2 keeps the login on this screen with the notice open, so every language can be tried
    // on the same popup.
    account.status = 2;
    Open();
    game.Step(10);
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        GlobalData::Instance().ChangeLangue(static_cast<GlobalData::LanguegeType>(language));
        const std::string name(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        ExpectInside(*GameObject::Find("NoticeText")->GetComponent<engine::Text>(), name);
        game.Step();
        game.Picture("Login_Maintenance_" + name);
    }
}

} // namespace
} // namespace network::test::network_LoginManagerTest
