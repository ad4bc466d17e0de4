// A story stage from the lobby to its end against the local game server: the story stage list, the
// story scene with its dialogue, and the progress it records on the way back.
#include "ClientSession.h"
#include "TestServer.h"

#include "common/DataManager.h"
#include "common/GameStatic.h"
#include "common/SaveXML.h"
#include "common/SpriteZip.h"
#include "engine/core/SceneManager.h"
#include "login/IntroManager.h"
#include "scenes/EventScene.h"
#include "scenes/GameScenes.h"
#include "scenes/SoundSystemTemplate.h"
#include "support/UiDriver.h"
#include "tutorial/EventManager.h"
#include "ui/SceneSystem.h"
#include "ui/SideStagePopup.h"
#include "ui/SideStageSlot.h"

#include <gtest/gtest.h>

namespace gameserver::test::gameserver_StoryEndToEndTest {
namespace {

using T = NetWorkURLType;

constexpr const char* Lobby = "MainScene";

bool ArrivedIn(const std::string& scene) {
    return !SceneSystem::Instance().isChanging() && engine::SceneManager::sceneCount() == 1 &&
           engine::SceneManager::GetActiveScene().name() == scene;
}

// The stage slot at a position of the open story stage list.
SideStageSlot* StageSlot(const SideStagePopup& list, int position) {
    for (const auto& slot : list.scrollslots) {
        auto* stage = slot && slot->activeSelf() ? slot->GetComponent<SideStageSlot>() : nullptr;
        if (stage && stage->dungeonShowStageIndex == position) return stage;
    }
    return nullptr;
}

bool Open(const SideStageSlot& slot) {
    return !slot.uiObjs.at(2)->gameObject()->activeSelf();
}

TEST(StoryEndToEndTest, TheStoryStageTheProgressPointsAtPlaysItsDialogueAndMovesTheProgressOnByOne) {
    TestServer test;
    ClientSession session(test.server().BaseUrl());
    engine::DontDestroyOnLoad(session.overlay->gameObject());
    engine::test::UiDriver finger{[&session](int frames) { session.world.Step(frames); }};
    ASSERT_TRUE(session.GuestLogin());
    UserData& data = ClientSession::data();

    // Side story 1 (heroes 3 to 5) stands at stage 3, a story stage; the player owns hero 3.
    ASSERT_TRUE(test.Call(T::POST_UseIPDungeonInfo, {std::string("ip_1"), 3}, data.token).Ok());
    data.heroList[3]->isOwn = true;
    data.SendHero(*data.heroList[3]);
    session.Queue(T::Get_IPDungeonInfo);
    ASSERT_TRUE(session.WaitIdle());
    ASSERT_EQ(data.ipDungeon["ip_1"], 3);

    // The game's tables, words, scenes and sound, and its lobby.
    DataManager::Instance().Clear();
    engine::GameObject::Create("SaveXML")->AddComponent<SaveXML>();
    session.world.Step(13);
    IntroManager::FillSpriteZip(IntroManager::LoadSpriteTables());
    GameStatic::effectSoundNames = {{EffectSoundTypes::Interface, {"ui_click", "ui_open", "ui_close"}}};
    engine::DontDestroyOnLoad(engine::Instantiate(BuildSoundSystem));
    RegisterGameScenes();
    engine::SceneManager::LoadScene(Lobby);
    // The lobby's start-up talks to the server in rounds (the day's login, the energy recovery):
    // wait until it has gone quiet.
    std::size_t sent = 0;
    do {
        sent = session.overlay->sendTimes.size();
        ASSERT_TRUE(session.WaitIdle());
        session.world.Step(30);
    } while (sent != session.overlay->sendTimes.size());

    SideStagePopup* list = engine::FindObjectOfType<SideStagePopup>();
    ASSERT_NE(list, nullptr);
    list->SetOpenPopUp(1, 1, nullptr);
    session.world.Step(2);
    SideStageSlot* stage = StageSlot(*list, 3);
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(Open(*stage));
    ASSERT_EQ(stage->fictionStageInfo->isEvent, 13);
    engine::Button* start = stage->GetButton("StartEventBtn");
    ASSERT_NE(start, nullptr);

    const std::size_t sentBefore = session.overlay->sendTimes.size();
    start->onClick.Invoke();
    ASSERT_TRUE(session.world.StepUntil([] { return ArrivedIn(EventSceneName); }, 600));
    EXPECT_EQ(session.overlay->sendTimes.size(), sentBefore);
    EXPECT_EQ(GameStatic::stageType, StageType::IPStage);
    EXPECT_EQ(GameStatic::chapterIndex, 13);

    // The chapter plays line by line to its end.
    const Event& dialogue = engine::FindObjectOfType<EventManager>()->gameEvent;
    const std::size_t lines = DataManager::Instance().eventInfos->at(StageType::IPStage).at(13).size();
    ASSERT_EQ(dialogue.eventInfos.size(), lines);
    std::vector<int> shown;
    for (int press = 0; press < 200 && !SceneSystem::Instance().isChanging(); ++press) {
        if (shown.empty() || shown.back() != dialogue.eventCurrentNum) shown.push_back(dialogue.eventCurrentNum);
        finger.Click(EventManager::NextButton);
        session.world.Step(3);
    }
    shown.push_back(dialogue.eventCurrentNum);
    EXPECT_EQ(shown.back(), static_cast<int>(lines));
    EXPECT_EQ(GameStatic::gameClear, GameState::Clear);
    ASSERT_TRUE(session.world.StepUntil([] { return ArrivedIn(Lobby); }, 600));
    ASSERT_TRUE(session.WaitIdle());
    // The lobby takes the result: it asks the server for the tickets, then reopens the story's stage
    // list and clears it. The frames that takes depend on the server's answer, so the wait allows as
    // many as a wait for an idle queue does (frames run as fast as they can here).
    ASSERT_TRUE(session.world.StepUntil([] { return GameStatic::gameClear == GameState::None; }, 200000));

    // One higher on the server, in the player state and in the stage list.
    EXPECT_EQ(test.Call(T::Get_IPDungeonInfo, {}, data.token).body.GetObject("ipDungeons").GetInt("ip_1"), 4);
    EXPECT_EQ(data.ipDungeon["ip_1"], 4);
    list = engine::FindObjectOfType<SideStagePopup>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->popupActive());
    list->SetOpenPopUp(1, 1, nullptr);
    session.world.Step(2);
    ASSERT_NE(StageSlot(*list, 4), nullptr);
    ASSERT_NE(StageSlot(*list, 5), nullptr);
    // Stage 4 is open now; stage 5 is not yet.
    EXPECT_TRUE(Open(*StageSlot(*list, 4)));
    EXPECT_FALSE(Open(*StageSlot(*list, 5)));

    DataManager::Instance().Clear();
    SpriteZip::Instance().Clear();
    GameStatic::effectSoundNames.clear();
    GameStatic::gameClear = GameState::None;
}

} // namespace
} // namespace gameserver::test::gameserver_StoryEndToEndTest
