/*
 * Runs the real network popup in a game world against a scripted server whose replies take a set
 * number of seconds. The tests queue requests, step frames until the queue is idle, and look up
 * scene objects by name to see what is shown. They cover the loading and slow elements, the status
 * line, the two notices in every language, the single overlay and quitting. The server's clock
 * advances through the callback given to the world.
 */
#include "GameWorld.h"
#include "ScriptedServer.h"

#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "login/NetWorkPopup.h"

#include <regex>
#include <string>

namespace network::test::network_NetWorkPopupTest {
namespace {

using engine::GameObject;
using T = NetWorkURLType;

class NetWorkPopupTest : public ::testing::Test {
protected:
    NetWorkPopupTest() {
        // Set before the services are placed, so the status line has fixed values to show from its
        // first frame.
        engine::Application::SetVersion("1.2.3");
        engine::Application::SetPlatformVersionCode(45);
        game.LoadShippedWords();
        game.PlaceServices(false);
        popup = &NetWorkPopup::Instance();
    }
    // The time scale is global, so a test that changes it must not pass it on to the next.
    ~NetWorkPopupTest() override { engine::Time::SetTimeScale(1.0f); }

    void Queue(T type) { UserData::Request(type, HTTPMethods::GET, {}); }
    // A missing object counts as not shown, and so does an active one under an inactive parent.
    bool Shown(const char* name) const {
        const GameObject* object = GameObject::Find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    bool Idle() const { return NetWorkManager::Instance().currentLoadCountIsZero(); }
    // Frames until the queue is idle, calling `each` after every frame.
    int StepUntilIdle(const std::function<void()>& each = {}) {
        // The limit of 3000 frames ends the wait without an error, so a caller that needs an idle
        // queue has to check it.
        int frames = 0;
        while (!Idle() && frames < 3000) {
            game.Step();
            ++frames;
            if (each) each();
        }
        return frames;
    }

    // Declared before the world, whose callback uses it: members are destroyed in reverse order,
    // so the server outlives the world.
    ScriptedServer server;
    GameWorld game{[this](float seconds) { server.Tick(seconds); }};
    NetWorkPopup* popup = nullptr;
};

TEST_F(NetWorkPopupTest, TheSlowElementShowsAfterFiveSecondsOfBusyQueueAndBothHideWhenIdle) {
    struct Case {
        float seconds;
        bool slow;
    };
    // One reply comes before the five-second limit and one after it. The second round also shows
    // that the timer starts afresh: with 3 s carried over, the element would appear after 2 s.
    for (const Case& c : {Case{3.0f, false}, Case{6.0f, true}}) {
        server.replies[T::Get_Moneys].seconds = c.seconds;
        Queue(T::Get_Moneys);
        bool loadingSeen = false;
        float slowAt = -1.0f;
        float elapsed = 0.0f;
        StepUntilIdle([&] {
            elapsed += engine::test::TestWorld::FrameStep;
            loadingSeen = loadingSeen || Shown("LoadingIcon");
            // Keeps the first frame on which the element shows; -1 means not seen yet.
            if (slowAt < 0.0f && Shown("SlowNetwork")) slowAt = elapsed;
        });
        EXPECT_TRUE(loadingSeen) << c.seconds;
        EXPECT_EQ(slowAt >= 0.0f, c.slow) << c.seconds;
        if (c.slow) {
            EXPECT_NEAR(slowAt, 5.0f, 0.05f);
        }
        EXPECT_FALSE(Shown("LoadingIcon")) << c.seconds;
        EXPECT_FALSE(Shown("SlowNetwork")) << c.seconds;
    }
}

TEST_F(NetWorkPopupTest, TheSlowTimerRunsOnScaledFrameTime) {
    // At scale 1.5, five scaled seconds pass in 5 / 1.5 = 3.33 s of unscaled frames, about 200. A
    // timer on unscaled time would need about 300, still within the limit of 400, and miss the
    // expected value.
    engine::Time::SetTimeScale(1.5f);
    server.replies[T::Get_Moneys].seconds = 5.0f;
    Queue(T::Get_Moneys);
    int frames = 0;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            ++frames;
            return Shown("SlowNetwork");
        },
        400));
    EXPECT_NEAR(static_cast<float>(frames) * engine::test::TestWorld::FrameStep, 5.0f / 1.5f, 0.05f);
}

TEST_F(NetWorkPopupTest, TheLoadingElementStaysShownBetweenTwoQueuedRequests) {
    server.replies[T::Get_Moneys].seconds = 0.5f;
    server.replies[T::Get_Energy].seconds = 0.5f;
    Queue(T::Get_Moneys);
    Queue(T::Get_Energy);
    // Nothing is shown until the queue has been pumped, so one frame passes before hidden frames
    // are counted.
    game.Step();
    int hiddenWhileBusy = 0;
    StepUntilIdle([&] { hiddenWhileBusy += !Idle() && !Shown("LoadingIcon") ? 1 : 0; });
    EXPECT_EQ(hiddenWhileBusy, 0);
    EXPECT_EQ(server.Endpoints(), (std::vector<T>{T::Get_Moneys, T::Get_Energy}));
    EXPECT_FALSE(Shown("LoadingIcon"));
}

TEST_F(NetWorkPopupTest, TheLineShowsTheFrameRateAndTheVersion) {
    engine::Text* line = GameObject::Find("StatusLine")->GetComponent<engine::Text>();
    game.Step(60);
    EXPECT_EQ(line->text, "fps 60.0 Ver 1.2.3 (45)");
    // The rate is measured over windows of more than 10 frames and 0.25 s: about four a second.
    int windows = 0;
    // At 60 frames a second, 0.25 s is 15 frames, so time and not the frame count closes a window.
    // Windows that close on their 16th frame close 64 / 16 = 4 times here.
    for (int frame = 0; frame < 64; ++frame) {
        game.Step();
        // A count of 0 after a step marks the frame on which a window closed and fps was renewed.
        if (popup->frames != 0) continue;
        ++windows;
        EXPECT_NEAR(popup->fps, 60.0f, 0.01f);
    }
    EXPECT_EQ(windows, 4);
}

// With nothing set by the platform, the line carries the build's own version and build number.
TEST(NetWorkPopupVersionTest, TheLineReadsTheBuildsVersionAndBuildNumber) {
    // Built without the fixture, whose constructor sets a version and would hide the build's own.
    ScriptedServer server;
    GameWorld game{[&server](float seconds) { server.Tick(seconds); }};
    game.LoadShippedWords();
    game.PlaceServices(false);
    game.Step(30);
    const std::string& line = GameObject::Find("StatusLine")->GetComponent<engine::Text>()->text;
    // The build number must start with 1 to 9, so a 0 fails, and the version must end the line.
    EXPECT_TRUE(std::regex_search(line, std::regex(R"( Ver \d+\.\d+\.\d+ \([1-9]\d*\)$)"))) << line;
    EXPECT_NE(line.find("Ver " + engine::Application::version().value_or("?") + " (" +
                        std::to_string(engine::Application::platformVersionCode()) + ")"),
              std::string::npos)
        << line;
}

TEST_F(NetWorkPopupTest, AFinalFailureShowsTheNoticeUntilItIsClosed) {
    server.replies[T::Get_Moneys].fail = true;
    Queue(T::Get_Moneys);
    StepUntilIdle();
    ASSERT_TRUE(Shown("NetWorkNotice"));
    EXPECT_FALSE(Shown("StatusLine")) << "the status line gives way to the notice";
    EXPECT_EQ(GameObject::Find("NoticeText")->GetComponent<engine::Text>()->text,
              "Could not reach the server. Please try again later.");
    // The click takes effect during the next frame, hence the step before looking.
    game.finger.Click("NoticeBtn");
    game.Step();
    EXPECT_FALSE(Shown("NetWorkNotice"));
    EXPECT_TRUE(Shown("StatusLine"));
}

TEST_F(NetWorkPopupTest, TheNoticesFitInEveryLanguage) {
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        GlobalData::Instance().ChangeLangue(static_cast<GlobalData::LanguegeType>(language));
        const std::string name = std::string(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        // The order makes the button go both ways: maintenance hides it, and the error notice of
        // the next language must bring it back.
        for (bool maintenance : {false, true}) {
            if (maintenance) {
                popup->NetWorkServerMaintenanceMessage();
            } else {
                popup->NetWorkErrorMessage();
            }
            EXPECT_EQ(Shown("NoticeBtn"), !maintenance) << "maintenance has no way on";
            ExpectInside(*GameObject::Find("NoticeText")->GetComponent<engine::Text>(), name);
            ExpectInside(*popup->textBoxes[3].textBoxes, name);
        }
        // No request runs here, so the element is switched on by hand before its text is measured.
        popup->uiObjs[1]->gameObject()->SetActive(true);
        ExpectInside(*GameObject::Find("SlowText")->GetComponent<engine::Text>(), name);
        game.Step();
        game.Picture("NetWorkNotice_" + name);
    }
}

TEST_F(NetWorkPopupTest, OneOverlayServesTheRunAndASecondRemovesItself) {
    EXPECT_EQ(popup->gameObject()->scene().name(), "DontDestroyOnLoad");
    // The reference turns false once the object is destroyed, which is how the removal is seen
    // after the steps.
    const engine::Ref<GameObject> second(engine::Instantiate(BuildNetWorkPopup));
    game.Step(2);
    EXPECT_FALSE(second) << "the later overlay went";
    EXPECT_EQ(&NetWorkPopup::Instance(), popup);
    EXPECT_EQ(engine::FindObjectsOfType<NetWorkPopup>().size(), 1u);
}

TEST_F(NetWorkPopupTest, QuitDropsThePendingRequests) {
    // Ten seconds keeps the first request unanswered through the few frames of the test, so
    // Get_Energy is still waiting behind it at the quit.
    server.replies[T::Get_Moneys].seconds = 10.0f;
    Queue(T::Get_Moneys);
    Queue(T::Get_Energy);
    game.Step(2);
    ASSERT_FALSE(Idle());
    game.world.engine().Quit();
    game.Step();
    EXPECT_TRUE(Idle());
    EXPECT_EQ(server.Count(T::Get_Energy), 0);
}

} // namespace
} // namespace network::test::network_NetWorkPopupTest
