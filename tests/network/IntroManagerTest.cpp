/*
 * Runs the intro from its logos and table loader to the scene change it asks for, and checks the
 * app settings, the error screen and the end-of-service quit. Tests either build a small intro
 * with PlaceIntro or load the real first scene, then step frames and read the global game state. A
 * requested change shows in GameStatic::nextSceneName, which a new GameWorld clears, so the timing
 * cases each begin with NewWorld.
 */
#include "GameWorld.h"
#include "ScriptedServer.h"

#include "common/BaseSave.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/ScriptedClock.h"
#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "engine/render/Screen.h"
#include "login/IntroManager.h"

namespace network::test::network_IntroManagerTest {
namespace {

using engine::GameObject;
using T = NetWorkURLType;

class IntroManagerTest : public ::testing::Test {
protected:
    IntroManagerTest() { NewWorld(); }

    // A new process: a new stand-in server and world.
    void NewWorld() {
        // Both refer to objects of the old world, so they are dropped before it is destroyed.
        logos = {};
        xml = nullptr;
        // The old world goes before its server, and the new server stands before the new world,
        // whose frames call Tick on it. Resetting the world first also keeps its destructor from
        // clearing static data that the next constructor has filled in.
        gameWorld.reset();
        server.reset();
        server = std::make_unique<ScriptedServer>();
        gameWorld = std::make_unique<GameWorld>([this](float seconds) { server->Tick(seconds); });
    }

    // An intro of its own: logos that end after `logoFrames` frames (none: already over), a loader of
    // the word tables only, and the intro wired to both.
    IntroManager& PlaceIntro(int logoFrames) {
        GameObject* logos = GameObject::Create("Logos");
        // Inactive logos count as finished, so the intro then waits only for the tables and the
        // request queue.
        if (logoFrames == 0) logos->SetActive(false);
        xml = GameObject::Create("SaveXML")->AddComponent<SaveXML>(std::vector<XMLDATANUMBER>{}, SaveLocateType::None);
        auto* intro = GameObject::Create("IntroManager")->AddComponent<IntroManager>();
        intro->logos = logos;
        intro->xml = xml;
        // The local variable hides the member, hence `this->`. FrameOfTheChange needs the member
        // to end the logos later.
        this->logos = logos;
        this->logoFrames = logoFrames;
        return *intro;
    }
    // Steps until a scene change is asked for; the frame it was asked in (counted from 1), or -1.
    int FrameOfTheChange(int maxFrames = 600) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            // The logos go off just ahead of frame logoFrames + 1, so they are active for exactly
            // logoFrames frames. With 100, the intro first finds them over in frame 101.
            if (frame == logoFrames + 1 && logos) logos->SetActive(false);
            game().Step();
            if (!GameStatic::nextSceneName.empty()) return frame;
        }
        return -1;
    }

    // Declared before the world so that it is destroyed after it.
    std::unique_ptr<ScriptedServer> server;
    std::unique_ptr<GameWorld> gameWorld;
    GameWorld& game() { return *gameWorld; }
    SaveXML* xml = nullptr;
    engine::Ref<GameObject> logos;
    int logoFrames = 0;
};

TEST_F(IntroManagerTest, TheIntroWaitsForTheLogosTheTablesAndAnIdleQueueAndAsksOnce) {
    struct Case {
        const char* what;
        int logoFrames;
        float requestSeconds;
        int changeFrame;
    };
    // The word tables are complete in the 13th frame; the intro sees it in the next one.
    const Case cases[] = {
        {"logos over before the tables", 0, 0.0f, 14},
        {"logos last longer", 100, 0.0f, 101},
        {"a request is pending", 0, 2.0f, 122},
    };
    for (const Case& c : cases) {
        NewWorld();
        // The request is made before the intro is placed, so the queue is busy from the first
        // frame. A reply after 2 seconds takes 120 frames at 60 a second, and the change follows
        // about two frames later.
        if (c.requestSeconds > 0.0f) {
            engine::Instantiate(BuildNetWorkPopup);
            server->replies[T::Get_SeverCurrentTime].seconds = c.requestSeconds;
            UserData::Request(T::Get_SeverCurrentTime, HTTPMethods::GET, {});
        }
        IntroManager& intro = PlaceIntro(c.logoFrames);
        const engine::Ref<IntroManager> live(&intro);
        const int frame = FrameOfTheChange();
        EXPECT_NEAR(frame, c.changeFrame, 1) << c.what;
        EXPECT_EQ(GameStatic::nextSceneName, "LoginScene") << c.what;
        // The intro turns its own object off when it asks, which is what keeps it from asking
        // again in later frames.
        EXPECT_FALSE(live->gameObject()->activeSelf()) << "asked exactly once";
        ASSERT_TRUE(game().ArriveIn("LoginScene")) << c.what;
    }
}

TEST_F(IntroManagerTest, TheDeveloperSwitchGoesToTheTutorialScene) {
    PlaceIntro(0).testsceneOn = true;
    ASSERT_GT(FrameOfTheChange(), 0);
    EXPECT_EQ(GameStatic::nextSceneName, "TutorialScene");
    EXPECT_TRUE(game().ArriveIn("TutorialScene"));
}

TEST_F(IntroManagerTest, TheIntroSetsTheAppUpAndRestoresTheLanguage) {
    struct Case {
        engine::RuntimePlatform platform;
        std::optional<int> saved;
        const char* platformText;
        GlobalData::LanguegeType language;
    };
    // A saved 1 restores jp. A saved 9 is no language: it is logged as an error and en stays, just
    // as when nothing was saved.
    const Case cases[] = {
        {engine::RuntimePlatform::IPhonePlayer, 1, "iOS", GlobalData::LanguegeType::jp},
        {engine::RuntimePlatform::Android, std::nullopt, "Android", GlobalData::LanguegeType::en},
        {engine::RuntimePlatform::LinuxPlayer, 9, "Android", GlobalData::LanguegeType::en},
    };
    for (const Case& c : cases) {
        // The cases run in one world, so the language and the save file left by the case before
        // are cleared first.
        GlobalData::Instance().languegeType = GlobalData::LanguegeType::en;
        std::filesystem::remove(BaseSave::SavePath(GlobalData::LanguageSaveKey));
        if (c.saved) BaseSave::CommonSaveBinary<int>(GlobalData::LanguageSaveKey, *c.saved);
        engine::Application::SetPlatform(c.platform);
        engine::LogCapture log;
        PlaceIntro(0);
        game().Step();
        EXPECT_EQ(GlobalData::Instance().platform, c.platformText);
        EXPECT_EQ(GlobalData::Instance().languegeType, c.language);
        EXPECT_EQ(log.Count(engine::LogType::Error, "is not a language"), c.saved == 9 ? 1 : 0);
    }
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_EQ(engine::Time::vSyncCount(), 1);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_TRUE(engine::Application::runInBackground());
    EXPECT_TRUE(GameStatic::isQuality);
}

TEST_F(IntroManagerTest, TheIntroSceneHandsItsSpriteTablesToTheLookup) {
    game().Load(FirstScene);
    game().Step();
    const SpriteZip& zip = SpriteZip::Instance();
    EXPECT_EQ(zip.unitHeroIcons.size(), 12u);
    EXPECT_EQ(zip.unitNormalIcons.size(), 15u);
    EXPECT_EQ(zip.tierBg.size(), 24u);
    EXPECT_EQ(zip.enemyIcons.size(), 34u);
    ASSERT_FALSE(zip.etcImgaes.empty());
    EXPECT_NE(zip.etcImgaes[2], nullptr);
    EXPECT_TRUE(zip.unitHeroEffIllust.empty()) << "not the intro's";
    // Objects in the DontDestroyOnLoad scene outlive scene changes, so these three go on working
    // after the intro.
    for (const char* service : {"SoundSystem", "NetWorkPopup", "FirebaseManager"})
        EXPECT_EQ(GameObject::Find(service)->scene().name(), "DontDestroyOnLoad") << service;
}

TEST_F(IntroManagerTest, ABrokenTableShowsTheErrorScreenNamingItInEveryLanguage) {
    game().Load(FirstScene);
    SaveXML* loader = GameObject::Find("SaveXML")->GetComponent<SaveXML>();
    // The XML is well formed, but the index `x` is not a number, and that makes the table count as
    // broken.
    loader->Interpret("<StageDB><Stage><StageIndex>x</StageIndex></Stage></StageDB>", 0, "Data/XML/Stage.xml");
    game().Step();
    GameObject* panel = GameObject::Find("ErrorPanel");
    ASSERT_NE(panel, nullptr);
    engine::Text* summary = GameObject::Find("ErrorText")->GetComponent<engine::Text>();
    EXPECT_NE(summary->text.find("Stage.xml"), std::string::npos) << summary->text;
    EXPECT_FALSE(summary->richText);
    game().Step(400);
    EXPECT_EQ(game().ActiveScene(), FirstScene) << "the intro stays on the error";
    EXPECT_TRUE(GameStatic::nextSceneName.empty());

    engine::Text* title = GameObject::Find("ErrorTitle")->GetComponent<engine::Text>();
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        GlobalData::Instance().languegeType = static_cast<GlobalData::LanguegeType>(language);
        // The title depends on the current language, so it is fetched again after each switch. The
        // frame stepped before Picture lets the new text take effect on screen.
        title->text = std::string(IntroManager::ErrorTitle());
        const std::string name(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        ExpectInside(*title, name);
        ExpectInside(*summary, name);
        game().Step();
        game().Picture("IntroError_" + name);
    }
}

TEST_F(IntroManagerTest, TheErrorSummaryListsTheFirstErrorsAndCountsTheRest) {
    std::vector<std::string> errors;
    for (int i = 0; i < 11; ++i)
        errors.push_back("Data/XML/Table" + std::to_string(i) + ".xml: broken");
    const std::string summary = IntroManager::ErrorSummary(errors);
    // Eight of the eleven errors are listed, tables 0 to 7, and the last line counts the other
    // three.
    EXPECT_NE(summary.find("Table7.xml"), std::string::npos);
    EXPECT_EQ(summary.find("Table8.xml"), std::string::npos);
    EXPECT_TRUE(summary.ends_with("\n(+3)"));
    EXPECT_EQ(IntroManager::ErrorSummary({"one"}), "one");
}

TEST_F(IntroManagerTest, TheIntroSceneShowsItsLogos) {
    game().Load(FirstScene);
    game().Step(10);
    EXPECT_TRUE(GameObject::Find("CompanyLogo"));
    game().Picture("Intro");
    // Counting the frame stepped inside Load, the company logo is looked for after 11 frames and
    // the title logo after 106.
    game().Step(95);
    EXPECT_TRUE(GameObject::Find("TitleLogo"));
}

TEST_F(IntroManagerTest, TheEndOfServiceCheckQuitsFromItsDayOn) {
    struct Case {
        engine::DateTime now;
        bool quits;
    };
    const Case cases[] = {
        {engine::DateTime(2025, 7, 15, 23, 59, 59, engine::DateTimeKind::Utc), false},
        {engine::DateTime(2025, 7, 16, 0, 0, 0, engine::DateTimeKind::Utc), true},
    };
    // The cases are the last second before the closing day and the first second of it. Their order
    // matters: both use one world, where a quit requested by the first would still show in the
    // second.
    for (const Case& c : cases) {
        engine::Clock::SetSource(std::make_shared<engine::ScriptedClock>(c.now));
        engine::LogCapture log;
        PlaceIntro(0).AppCloseEventForDay();
        EXPECT_EQ(game().world.engine().isQuitRequested(), c.quits);
        EXPECT_EQ(log.Contains("앱 서비스가 종료되었습니다."), c.quits);
    }
    // The clock source is process-wide and outlives the world, so it is put back for the tests
    // that follow.
    engine::Clock::ResetSource();
}

} // namespace
} // namespace network::test::network_IntroManagerTest
