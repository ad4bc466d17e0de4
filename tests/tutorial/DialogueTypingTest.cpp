// The dialogue player's clock: typing, the countdown and the blinking end mark on scripted frame
// times, "next" while typing and while waiting, and the end of a dialogue.
#include "StoryTest.h"

#include "common/MyTime.h"
#include "engine/formats/Utf8.h"

#include <regex>

namespace tutorial::test::tutorial_DialogueTypingTest {
namespace {

// Scripted dialogues are started with Play and driven by world.Step, so timing is measured in
// frames and not in real time. The helpers turn a typed line into frame numbers and those into
// gaps, which the tests compare with frame counts worked out from the frame time.
class DialogueTypingTest : public StoryTest {
protected:
    // Steps frames until the current line is fully typed; the frames (counted from 1) at which each
    // character appeared.
    std::vector<int> TypeLine(Event& dialogue, int maxFrames = 2000) {
        std::vector<int> frames;
        // eventCurrentNum moves on in the frame that shows a line's last character, so a change
        // from this starting value ends the loop; maxFrames bounds it when typing stalls.
        const int line = dialogue.eventCurrentNum;
        for (int frame = 1; frame <= maxFrames && dialogue.eventCurrentNum == line; ++frame) {
            const int before = dialogue.eventCurrentCount;
            world.Step();
            // One entry per character: two characters in the same frame give the same number
            // twice, which Gaps turns into a 0 that the allowed gaps reject.
            for (int c = before; c < dialogue.eventCurrentCount; ++c)
                frames.push_back(frame);
        }
        return frames;
    }
    static std::vector<int> Gaps(const std::vector<int>& frames) {
        std::vector<int> gaps;
        // The first gap counts from frame 0, the moment before the first step: frames 3, 7, 10
        // give gaps 3, 4, 3.
        for (std::size_t i = 0; i < frames.size(); ++i)
            gaps.push_back(frames[i] - (i == 0 ? 0 : frames[i - 1]));
        return gaps;
    }
};

TEST_F(DialogueTypingTest, EachCharacterComesOneCharacterTimeAfterTheOneBeforeWithTheExcessDropped) {
    struct Case {
        const char* what;
        float frameTime;
        float speed;
        std::vector<int> allowedGaps;
    };
    // A character takes 0.05 s divided by the speed and shows on the first frame that reaches it.
    // At 60 fps three frames make 0.05 s almost exactly, so float rounding decides between 3 and
    // 4; at speed 2 the time is 0.025 s, which one frame of 0.0167 s misses and a second passes.
    const Case cases[] = {
        {"60 fps", 1.0f / 60.0f, 1.0f, {3, 4}},
        {"60 fps, fast", 1.0f / 60.0f, 2.0f, {2}},
        // 0.0667 s per character: the 0.0167 s beyond 0.05 is dropped each time.
        {"30 fps", 1.0f / 30.0f, 1.0f, {2}},
        // Never more than one character a frame.
        {"5 fps", 0.2f, 1.0f, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.engine().SetFixedStep(c.frameTime);
        // The second line keeps the first from being the last, which ends the dialogue and so
        // behaves differently.
        Event& dialogue = Play({Line(0, "ABCDEFGHIJ"), Line(0, "Next")});
        dialogue.textSpeed = c.speed;
        const std::vector<int> frames = TypeLine(dialogue);
        ASSERT_EQ(frames.size(), 10u);
        for (int gap : Gaps(frames))
            EXPECT_NE(std::find(c.allowedGaps.begin(), c.allowedGaps.end(), gap), c.allowedGaps.end()) << gap;
        EXPECT_EQ(dialogue.infoText->text, "ABCDEFGHIJ");
        EXPECT_EQ(dialogue.isNext, Event::Waiting);
    }
}

TEST_F(DialogueTypingTest, TheCountdownShowsWholeSecondsThenEmptiesAndTheNextLineFollowsOnTheNextFrame) {
    Event& dialogue = Play({Line(0, "Hi"), Line(0, "There")});
    TypeLine(dialogue);
    ASSERT_EQ(dialogue.eventCurrentNum, 1);
    const std::regex wholeSeconds("[0-9]+");
    std::vector<std::string> shown;
    int frames = 0;
    while (dialogue.isNext == Event::Waiting && frames < 600) {
        world.Step();
        ++frames;
        const std::string& count = dialogue.nextText->text;
        // The state is checked again after the step, because the step that ends the wait also
        // empties the countdown, and an empty text would not match the pattern.
        if (dialogue.isNext == Event::Waiting) {
            EXPECT_TRUE(std::regex_match(count, wholeSeconds)) << "\"" << count << "\"";
            if (shown.empty() || shown.back() != count) shown.push_back(count);
        }
    }
    // 2 s at speed 1, halves rounded away from zero.
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0"}));
    EXPECT_NEAR(frames, 120, 1);
    EXPECT_EQ(dialogue.isNext, Event::Advance);
    EXPECT_EQ(dialogue.nextText->text, "");
    // The first two bytes are enough here, since the blinking mark may be on at this moment: "Hi"
    // or "Hi _".
    EXPECT_EQ(dialogue.infoText->text.substr(0, 2), "Hi");

    world.Step();
    EXPECT_EQ(dialogue.isNext, Event::Typing);
    EXPECT_EQ(dialogue.infoText->text, "");
    EXPECT_EQ(dialogue.currnetEventInfo, "There");
}

TEST_F(DialogueTypingTest, TheEndMarkBlinksEveryFifthOfASecondWhileTheCountdownRuns) {
    Event& dialogue = Play({Line(0, "Hi"), Line(0, "There")});
    TypeLine(dialogue);
    std::vector<int> changes;
    // A copy, while now below refers to the live text: two references would compare the text with
    // itself and find no change.
    std::string last = dialogue.infoText->text;
    for (int frame = 1; frame <= 100; ++frame) {
        world.Step();
        const std::string& now = dialogue.infoText->text;
        EXPECT_TRUE(now == "Hi" || now == "Hi _") << now;
        if (now != last) changes.push_back(frame);
        last = now;
    }
    // At 13 frames a change the seventh comes by frame 91, inside the 100 stepped.
    ASSERT_GE(changes.size(), 7u);
    // 0.2 s is 12 frames, or 13 when rounding leaves the sum just short. The first gap runs from
    // the end of typing, so the first change is held to the same interval.
    for (int gap : Gaps(changes))
        EXPECT_TRUE(gap == 12 || gap == 13) << gap;
}

TEST_F(DialogueTypingTest, TheLastLineShowsNeitherCountdownNorMarkAndWaitsForItsOwner) {
    Event& dialogue = Play({Line(0, "One"), Line(0, "Two")});
    TypeLine(dialogue);
    // "next" while the first line waits: the countdown it cut short does not stay.
    dialogue.isNext = Event::Advance;
    world.Step();
    TypeLine(dialogue);
    EXPECT_TRUE(dialogue.eventEnd);
    EXPECT_EQ(dialogue.eventCurrentNum, 2);
    EXPECT_EQ(dialogue.isNext, Event::Waiting);
    // Ten seconds at 60 fps, five times the countdown of an ordinary line, so a last line that
    // still moved on by itself would show here.
    world.Step(600);
    EXPECT_EQ(dialogue.infoText->text, "Two");
    EXPECT_EQ(dialogue.nextText->text, "");
    EXPECT_EQ(dialogue.isNext, Event::Waiting);
    EXPECT_EQ(dialogue.CurrnetEventInfo(), 2);
    EXPECT_EQ(dialogue.CurrnetEventIndex(), 1);

    // An owner that sets it moving again past the end: nothing further is shown or read, and the
    // dialogue is over again.
    dialogue.eventEnd = false;
    dialogue.isNext = Event::Advance;
    world.Step(10);
    EXPECT_EQ(dialogue.currnetEventInfo, "Two");
    EXPECT_TRUE(dialogue.eventEnd);
}

TEST_F(DialogueTypingTest, TypingGoesOnWhileTheGameClockIsPaused) {
    // At a time scale of 0, typing or a countdown fed with scaled time would stand still, so the
    // progress below shows that both use unscaled time.
    MyTime::SetTimeZero();
    ASSERT_EQ(MyTime::TimeScale(), 0.0f);
    Event& dialogue = Play({Line(0, "Paused"), Line(0, "Still")});
    const std::vector<int> frames = TypeLine(dialogue);
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_LE(frames.back(), 6 * 4);
    // The wait in frames, one more for rounding and one for the step that turns Advance into the
    // next line.
    world.Step(static_cast<int>(NextTime * 60) + 2);
    EXPECT_EQ(dialogue.currnetEventInfo, "Still");
}

TEST_F(DialogueTypingTest, NextWhileTypingShowsAllButTheLastCharacterAtOnceAndTheLastOneACharacterTimeLater) {
    Event& dialogue = Play({Line(0, "Hello there"), Line(0, "Bye")});
    world.Step(5);
    ASSERT_EQ(dialogue.isNext, Event::Typing);
    // What an owner does on "next" while the line types.
    dialogue.CompleteText();
    dialogue.isNext = Event::Advance;
    EXPECT_EQ(dialogue.infoText->text, "Hello ther");
    EXPECT_EQ(dialogue.eventCurrentCount, 10);

    int frames = 0;
    while (dialogue.eventCurrentCount < 11 && frames < 60) {
        world.Step();
        ++frames;
        if (dialogue.eventCurrentCount < 11) {
            EXPECT_EQ(dialogue.infoText->text, "Hello ther");
        }
    }
    // One frame back to typing, then what is left of the character time (three or four frames).
    EXPECT_GE(frames, 2);
    EXPECT_LE(frames, 5);
    EXPECT_EQ(dialogue.infoText->text, "Hello there");
    EXPECT_EQ(dialogue.isNext, Event::Waiting);
    world.Step();
    EXPECT_EQ(dialogue.nextText->text, "2");
    // Still 1: the Advance set during typing was used up in finishing this line and did not also
    // skip "Bye".
    EXPECT_EQ(dialogue.eventCurrentNum, 1);
}

TEST_F(DialogueTypingTest, NextWhileWaitingStartsTheNextLineOnTheFollowingFrame) {
    Event& dialogue = Play({Line(0, "First"), Line(0, "Second")});
    TypeLine(dialogue);
    // Half a second into the 2 s countdown, with its text on screen, so that finding it empty
    // later proves it was cleared.
    world.Step(30);
    ASSERT_EQ(dialogue.isNext, Event::Waiting);
    ASSERT_FALSE(dialogue.nextText->text.empty());
    // A stray complete on a line already shown changes nothing.
    dialogue.CompleteText();
    dialogue.isNext = Event::Advance;
    world.Step();
    EXPECT_EQ(dialogue.currnetEventInfo, "Second");
    EXPECT_EQ(dialogue.isNext, Event::Typing);
    EXPECT_EQ(dialogue.infoText->text, "");
    EXPECT_EQ(dialogue.nextText->text, "");
    EXPECT_EQ(dialogue.eventCurrentNum, 1);
}

TEST_F(DialogueTypingTest, LinesInEveryScriptTypeOneCharacterAStepAndNeverSplitOne) {
    struct Case {
        const char* text;
        int characters;
    };
    // Counts are characters, not bytes: the last text mixes UTF-8 lengths of one to four bytes,
    // and its emoji, two units in UTF-16, still counts as one of the 4.
    const Case cases[] = {
        {"어둠이 다가오고 있어.", 12}, {"闇が迫っている。", 8},     {"黑暗正在逼近。", 7},
        {"黑暗正在逼近。", 7},         {"Kegelapan mendekat.", 19}, {"A😀é中", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Event& dialogue = Play({Line(0, c.text), Line(0, "x")});
        EXPECT_EQ(dialogue.eventInfoMaxCount, c.characters);
        std::vector<std::string> steps;
        while (dialogue.eventCurrentNum == 0) {
            world.Step();
            const std::string& shown = dialogue.infoText->text;
            // Frames without a new character are passed over, so steps gets one entry per change,
            // and its size matches the character count when no frame adds two.
            if (!shown.empty() && (steps.empty() || steps.back() != shown)) steps.push_back(shown);
        }
        ASSERT_EQ(static_cast<int>(steps.size()), c.characters);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_TRUE(engine::Utf8::IsValid(steps[i])) << i;
            EXPECT_EQ(std::string(c.text).rfind(steps[i], 0), 0u) << i;
        }
        EXPECT_EQ(steps.back(), c.text);
        // The blink adds and takes away the whole mark.
        world.Step(30);
        EXPECT_TRUE(dialogue.infoText->text == c.text || dialogue.infoText->text == std::string(c.text) + " _");

        Event& again = Play({Line(0, c.text), Line(0, "x")});
        world.Step();
        // The cut must fall before the last whole character: the 4-character text keeps 3 and ends
        // after "é", not inside the bytes of the next one.
        again.CompleteText();
        EXPECT_TRUE(engine::Utf8::IsValid(again.infoText->text));
        EXPECT_EQ(again.eventCurrentCount, c.characters - 1);
        EXPECT_EQ(std::string(c.text).rfind(again.infoText->text, 0), 0u);
    }
}

TEST_F(DialogueTypingTest, AnEmptyLineEndsAfterOneCharacterTimeWithoutReadingPastItsEnd) {
    Event& dialogue = Play({Line(0, ""), Line(0, "After")});
    EXPECT_EQ(dialogue.eventInfoMaxCount, 0);
    // One less than the length would be -1 here; the count must stay at 0.
    dialogue.CompleteText();
    EXPECT_EQ(dialogue.eventCurrentCount, 0);
    world.Step(4);
    EXPECT_EQ(dialogue.eventCurrentNum, 1);
    EXPECT_EQ(dialogue.isNext, Event::Waiting);
    EXPECT_EQ(dialogue.infoText->text, "");

    // A dialogue without lines: nothing of the one before is typed, and it ends at once.
    Play({});
    EXPECT_TRUE(dialogue.currnetEventInfo.empty());
    // Cleared by hand so that the check after the steps sees the player end the dialogue itself,
    // not a flag left over.
    dialogue.eventEnd = false;
    world.Step(5);
    EXPECT_TRUE(dialogue.eventEnd);
    EXPECT_EQ(dialogue.infoText->text, "");
}

TEST_F(DialogueTypingTest, TheNicknameTakesThePlaceOfEveryMarkAndWithoutOneTheLineShowsAsWritten) {
    struct Case {
        const char* nickName;
        const char* line;
        const char* shown;
    };
    // A nickname that holds the mark itself must go in once: searching the inserted text again
    // would find another mark in "$$$x" each time.
    const Case cases[] = {
        {"Arthur", "$$$, come here. $$$!", "Arthur, come here. Arthur!"},
        {"", "$$$, come here.", "$$$, come here."},
        {"$$$x", "Hi $$$.", "Hi $$$x."},
        {"<b>용사</b>", "$$$!", "<b>용사</b>!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        UserData::Instance().userInfo.nickName = c.nickName;
        Event& dialogue = Play({Line(0, c.line), Line(0, "x")});
        EXPECT_EQ(dialogue.currnetEventInfo, c.shown);
        // The length is taken after the nickname goes in: the first line grows from 20 characters
        // to 26, and typing by the old length would cut off its end.
        EXPECT_EQ(dialogue.eventInfoMaxCount, static_cast<int>(engine::Utf8::ToUtf16(c.shown).size()));
        while (dialogue.eventCurrentNum == 0)
            world.Step();
        EXPECT_EQ(dialogue.infoText->text, c.shown);
        // Shown as written, tags and all.
        EXPECT_FALSE(dialogue.infoText->richText);
    }
}

} // namespace
} // namespace tutorial::test::tutorial_DialogueTypingTest
