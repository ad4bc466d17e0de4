// The story scene "EventScene": its dialogue from the story table, "NextBtn", "SkipBtn" and
// "SpeedTgl", and the story progress it records on its way back to the lobby.
#include "StoryTest.h"

#include "engine/core/Debug.h"
#include "engine/formats/Json.h"
#include "network/NetWorkBodyBuilder.h"
#include "scenes/EventScene.h"
#include "tutorial/EventManager.h"

namespace tutorial::test::tutorial_EventManagerTest {
namespace {

// Tests enter the story scene through static state and a scene load, press its buttons with finger
// or ButtonFuntion, and then check the results: the scene asked for, GameStatic::gameClear, the
// stored progress and the requests in net.sent.
class EventManagerTest : public StoryTest {
protected:
    // Enters the story scene for stage `stage` of story `story`, as the story stage slots do.
    EventManager& Enter(StageType type, int story, int stage, int chapter) {
        // The selection has to be in place before LoadScene, because the scene picks its dialogue
        // from it as it starts; a change afterwards would come too late for that load.
        GameStatic::stageType = type;
        GameStatic::fictionType = story;
        GameStatic::fictionStageIndex = stage;
        GameStatic::chapterIndex = chapter;
        engine::SceneManager::LoadScene(EventSceneName);
        // The load must have finished before the search below, whose result is used without a null
        // check. The returned reference lasts only as long as this scene.
        world.Step(2);
        return *engine::FindObjectOfType<EventManager>();
    }
    // The chapter that story stage k of story f plays in the shipped stories.
    static int Chapter(int story, int stage) { return story * 10 + stage; }

    static std::size_t Lines(StageType type, int chapter) {
        return DataManager::Instance().eventInfos->at(type).at(chapter).size();
    }
    // Presses "NextBtn" every few frames until the scene asks for the lobby; the line shown in full
    // before each press that moved on.
    std::vector<int> ReadToTheEnd(EventManager& manager, int pressEvery = 5, int maxPresses = 400) {
        std::vector<int> lines;
        // A press on a typing line completes it and the next one moves on, so a line may take two
        // presses; maxPresses ends the loop if the lobby is not asked for.
        for (int press = 0; press < maxPresses && !SceneRequested("MainScene"); ++press) {
            finger.Click(EventManager::NextButton);
            world.Step(pressEvery);
            if (lines.empty() || lines.back() != manager.gameEvent.eventCurrentNum)
                lines.push_back(manager.gameEvent.eventCurrentNum);
        }
        return lines;
    }
    // The story requests sent so far, answered.
    std::vector<NetWorkServeDatas> Sent() {
        net.ReplyAll();
        return net.sent;
    }
};

TEST_F(EventManagerTest, TheStoryStageThatTheProgressPointsAtMovesItOnByOneWhetherReadOrSkipped) {
    struct Case {
        const char* what;
        StageType type;
        int stored;
        int played;
        bool skip;
        // The request's endpoint and body; none when nothing is recorded.
        std::optional<NetWorkURLType> endpoint;
        const char* body;
        int after;
    };
    // The cases play story 2, hence the keys ending in _2. Stage 3 with progress 3 matches, so 4
    // is stored and sent as stageN; stage 0 with progress 3 is a replay, which leaves 3 in place
    // and sends nothing.
    const Case cases[] = {
        {"side story read to its end", StageType::IPStage, 3, 3, false, NetWorkURLType::POST_UseIPDungeonInfo,
         R"({"dungeonKey":"ip_2","stageN":4})", 4},
        {"side story skipped on its first line", StageType::IPStage, 3, 3, true, NetWorkURLType::POST_UseIPDungeonInfo,
         R"({"dungeonKey":"ip_2","stageN":4})", 4},
        {"destiny story read to its end", StageType::DestinyStage, 3, 3, false,
         NetWorkURLType::POST_UseDestinyDungeonInfo, R"({"dungeonKey":"destiny_2","stageN":4})", 4},
        {"destiny story skipped", StageType::DestinyStage, 3, 3, true, NetWorkURLType::POST_UseDestinyDungeonInfo,
         R"({"dungeonKey":"destiny_2","stageN":4})", 4},
        {"a replay of stage 0 of a story at 3", StageType::IPStage, 3, 0, false, std::nullopt, "", 3},
        {"a replay, skipped", StageType::DestinyStage, 3, 0, true, std::nullopt, "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Requests and the result are reset because the cases share them: without this the second
        // case would find the first one's request and a Clear already set.
        net.sent.clear();
        GameStatic::gameClear = GameState::None;
        // A reference into the user data, so reading progress[key] after the scene gives what the
        // scene stored.
        auto& progress =
            c.type == StageType::IPStage ? UserData::Instance().ipDungeon : UserData::Instance().destinyDungeon;
        const std::string key = (c.type == StageType::IPStage ? "ip_" : "destiny_") + std::string("2");
        progress[key] = c.stored;
        EventManager& manager = Enter(c.type, 2, c.played, Chapter(2, c.played));
        // A chapter without lines goes back by itself and would test another path than reading or
        // skipping.
        ASSERT_FALSE(manager.gameEvent.eventInfos.empty());
        if (c.skip) {
            finger.Click(EventManager::SkipButton);
            world.Step();
        } else {
            ReadToTheEnd(manager);
        }
        EXPECT_TRUE(SceneRequested("MainScene"));
        EXPECT_EQ(GameStatic::gameClear, GameState::Clear);
        EXPECT_EQ(progress[key], c.after);
        const std::vector<NetWorkServeDatas> sent = Sent();
        if (c.endpoint) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].netWorkURLType, *c.endpoint);
            EXPECT_EQ(sent[0].hTTPMethodsType, HTTPMethods::POST);
            // The body is compared as text, so the order of its keys counts as well.
            EXPECT_EQ(NetWorkBodyBuilder::Build(sent[0].netWorkURLType, sent[0].requestValue).json, c.body);
        } else {
            EXPECT_TRUE(sent.empty());
        }
        // Asking for the lobby is only the start of the change; waiting for the arrival lets the
        // next case enter the story from a finished one.
        ASSERT_TRUE(world.StepUntil([] { return ArrivedIn("MainScene"); }, 600));
        EXPECT_NE(engine::GameObject::Find("Lobby"), nullptr);
    }
}

TEST_F(EventManagerTest, AStoryWithoutStoredProgressRecordsNothingAndStillReturnsToTheLobby) {
    UserData::Instance().ipDungeon.clear();
    EventManager& manager = Enter(StageType::IPStage, 1, 0, Chapter(1, 0));
    manager.ButtonFuntion(EventManager::SkipButton, "");
    EXPECT_TRUE(SceneRequested("MainScene"));
    EXPECT_EQ(GameStatic::gameClear, GameState::Clear);
    EXPECT_TRUE(Sent().empty());
    // Looking the story up with operator[] would have added "ip_1" with a 0; the map must stay
    // empty.
    EXPECT_TRUE(UserData::Instance().ipDungeon.empty());
}

TEST_F(EventManagerTest, PressingNextAgainAndAgainWhileLinesTypeNeverSkipsALine) {
    UserData::Instance().ipDungeon["ip_0"] = 0;
    EventManager& manager = Enter(StageType::IPStage, 0, 0, Chapter(0, 0));
    const int count = static_cast<int>(Lines(StageType::IPStage, Chapter(0, 0)));
    ASSERT_GE(count, 5);
    // Each line shown in full at some frame, in order.
    std::vector<std::string> shownInFull;
    // The finger's calls move the frames on, so the loop has no world.Step of its own.
    for (int frame = 0; frame < 3000 && !SceneRequested("MainScene"); ++frame) {
        // A press every other frame: faster than a line types.
        if (frame % 2 == 0)
            finger.Press(EventManager::NextButton);
        else
            finger.Release();
        const Event& dialogue = manager.gameEvent;
        // A full line stays for several frames, so a text equal to the last one recorded is
        // dropped. Two equal lines in a row would therefore count once, and the chapter used here
        // must not have them.
        if (dialogue.eventCurrentCount == dialogue.eventInfoMaxCount && dialogue.eventInfoMaxCount > 0 &&
            (shownInFull.empty() || shownInFull.back() != dialogue.currnetEventInfo))
            shownInFull.push_back(dialogue.currnetEventInfo);
    }
    ASSERT_TRUE(SceneRequested("MainScene"));
    std::vector<std::string> expected;
    // The table's text is taken as written, so the comparison holds for lines that the nickname
    // does not change.
    for (const auto& line : DataManager::Instance().eventInfos->at(StageType::IPStage).at(Chapter(0, 0)))
        expected.emplace_back(line->EventText());
    EXPECT_EQ(shownInFull, expected);
    EXPECT_EQ(UserData::Instance().ipDungeon["ip_0"], 1);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(EventManagerTest, NextCompletesTheTypingLineThenMovesOnThenEndsAfterTheLastLine) {
    EventManager& manager = Enter(StageType::DestinyStage, 1, 0, Chapter(1, 0));
    Event& dialogue = manager.gameEvent;
    ASSERT_EQ(dialogue.eventCurrentNum, 0);
    ASSERT_EQ(dialogue.isNext, Event::Typing);
    manager.ButtonFuntion(EventManager::NextButton, "");
    EXPECT_EQ(dialogue.eventCurrentCount, dialogue.eventInfoMaxCount - 1);
    EXPECT_EQ(dialogue.isNext, Event::Advance);
    // One frame back to typing and up to four for the last character make five; the sixth is
    // spare.
    world.Step(6);
    EXPECT_EQ(dialogue.isNext, Event::Waiting);
    EXPECT_EQ(dialogue.eventCurrentNum, 1);
    manager.ButtonFuntion(EventManager::NextButton, "");
    world.Step();
    EXPECT_EQ(dialogue.isNext, Event::Typing);
    EXPECT_EQ(dialogue.currnetEventInfo, dialogue.eventInfos[1]->EventText());
    EXPECT_FALSE(SceneRequested("MainScene"));
    // The scene waits the scene's time after a line, then goes on by itself.
    world.Step(60 * 4 + 60);
    EXPECT_GE(dialogue.eventCurrentNum, 2);
}

TEST_F(EventManagerTest, TheSpeedToggleDoublesTypingAndCountdownForEveryFollowingLineButNotTheBlink) {
    EventManager& manager = Enter(StageType::IPStage, 0, 0, Chapter(0, 0));
    Event& dialogue = manager.gameEvent;
    finger.Click(EventManager::SpeedToggle);
    EXPECT_EQ(dialogue.textSpeed, 2.0f);
    // Two lines in a row, to see that the speed lasts beyond the line on which it was switched.
    for (int line = 1; line <= 2; ++line) {
        SCOPED_TRACE(line);
        // The line before is fully shown.
        ASSERT_TRUE(world.StepUntil([&] { return dialogue.eventCurrentNum == line; }, 2000));
        // Waiting: the 3 s countdown takes 1.5 s, the mark blinks every 0.2 s.
        std::vector<int> blinks;
        std::string last = dialogue.infoText->text;
        int frames = 0;
        while (dialogue.isNext == Event::Waiting && frames < 1000) {
            world.Step();
            ++frames;
            if (dialogue.infoText->text != last) blinks.push_back(frames);
            last = dialogue.infoText->text;
        }
        EXPECT_NEAR(frames, 90, 1);
        // 90 frames at 13 a blink hold six whole blinks, 78 frames.
        ASSERT_GE(blinks.size(), 6u);
        for (std::size_t i = 1; i < blinks.size(); ++i)
            EXPECT_TRUE(blinks[i] - blinks[i - 1] == 12 || blinks[i] - blinks[i - 1] == 13)
                << blinks[i] - blinks[i - 1];
        // The next line types a character every second frame.
        world.Step();
        ASSERT_EQ(dialogue.isNext, Event::Typing);
        int since = 0;
        // since restarts with each character, so 100 limits the pause between two characters and
        // not the length of the line.
        for (int typed = dialogue.eventCurrentCount; dialogue.eventCurrentNum == line && since < 100;) {
            world.Step();
            ++since;
            if (dialogue.eventCurrentCount != typed) {
                // A character takes 0.025 s at speed 2: one frame of 0.0167 s is too short, two
                // reach 0.0333 s.
                EXPECT_EQ(since, 2);
                typed = dialogue.eventCurrentCount;
                since = 0;
            }
        }
    }
    finger.Click(EventManager::SpeedToggle);
    EXPECT_EQ(dialogue.textSpeed, 1.0f);
}

TEST_F(EventManagerTest, AChapterWithNoDialogueGoesStraightBackWithGameClearUntouchedAndNothingRecorded) {
    // Stage 0 at progress 0 is where a finished chapter would be recorded, so the unchanged 0
    // comes from the missing dialogue and not from a replay.
    UserData::Instance().ipDungeon["ip_0"] = 0;
    // A finished or skipped story sets Clear, so starting from Fail makes such a write visible.
    GameStatic::gameClear = GameState::Fail;
    engine::Debug::SetEcho(false);
    EventManager& manager = Enter(StageType::IPStage, 0, 0, 777);
    EXPECT_TRUE(SceneRequested("MainScene"));
    // A press that lands while the scene is on its way back records nothing.
    manager.ButtonFuntion(EventManager::NextButton, "");
    manager.ButtonFuntion(EventManager::SkipButton, "");
    EXPECT_EQ(GameStatic::gameClear, GameState::Fail);
    EXPECT_EQ(UserData::Instance().ipDungeon["ip_0"], 0);
    EXPECT_TRUE(Sent().empty());
    // EXPECT and not ASSERT: an early return would leave the log echo off for the tests that
    // follow.
    EXPECT_TRUE(world.StepUntil([] { return ArrivedIn("MainScene"); }, 600));
    engine::Debug::SetEcho(true);
}

} // namespace
} // namespace tutorial::test::tutorial_EventManagerTest
