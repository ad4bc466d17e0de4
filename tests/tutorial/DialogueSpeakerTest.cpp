// The speaker table of the dialogue player: what each speaker code shows (text box, dimming layer,
// text colour, name, art, emotion), the look-ups of the hero art, emotion and background inside
// their lists, and the line's voice.
#include "StoryTest.h"

#include "engine/core/Debug.h"

#include <optional>

namespace tutorial::test::tutorial_DialogueSpeakerTest {
namespace {

// Reads the panel into one comparable value, so a case checks what a line must leave alone as well
// as what it changes.
class DialogueSpeakerTest : public StoryTest {
protected:
    // What the panel shows of the speaker.
    struct Shown {
        std::string textBox;
        bool dimmed;
        engine::Color textColour;
        std::string name;
        // Empty when the art is hidden.
        std::string art;
        // Empty when the emotion overlay is hidden.
        std::string emotion;

        bool operator==(const Shown&) const = default;
    };

    // "(none)" marks an image without a sprite; the empty string is kept for hidden images.
    static std::string SpriteName(const engine::Image& image) { return image.sprite ? image.sprite->name : "(none)"; }
    static Shown Look(const Event& dialogue) {
        const bool art = dialogue.eventUnitImage->gameObject()->activeInHierarchy();
        const bool emotion = dialogue.eventUnitEmotionImage->gameObject()->activeInHierarchy();
        return {SpriteName(*dialogue.eventTextBgImage),
                dialogue.alphaBlackImage->activeSelf(),
                dialogue.infoText->color,
                dialogue.nameText->text,
                art ? SpriteName(*dialogue.eventUnitImage) : "",
                emotion ? SpriteName(*dialogue.eventUnitEmotionImage) : ""};
    }
    static std::string Word(GlobalData::WORDNAME table, const char* key) {
        return GlobalData::Instance().GetWord(table, key);
    }
    bool Playing(const std::string& state) const {
        return owner->dialogue.ani->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
};

// Plays hero 3's line first, then the line of the case, and compares the whole look. The figures
// in the cases fit art = 12 * skin + speaker and emotion = 9 * art + look: hero 3 with skin 1 and
// look 2 gives 12 + 3 = 15 and 135 + 2 = 137, and with skin 2 it gives 27 and 243 + 2 = 245.
TEST_F(DialogueSpeakerTest, EachSpeakerCodeShowsItsTextBoxDimmingColourNameAndArt) {
    const std::string hero3 = Word(GlobalData::WORDNAME::HeroName, "Hero_3");
    // Every case follows a line of hero 3 with skin 1 and look 2, so "left as it was" shows as that line.
    const Shown afterHero{"EventTextBg_0", false, engine::Color::black, hero3, "HeroEvent_3_1", "Emotion_3_1_2"};
    struct Case {
        const char* what;
        int speaker, skin, look;
        Shown shown;
        std::optional<std::string> state;
    };
    // Narration and the player keep hero 3's art, and of the two just narration hides the emotion.
    // The unnamed speaker brings its own art, and an unknown code changes nothing.
    const Case cases[] = {
        {"hero 3, skin 1, look 2: art 15, emotion 137", 3, 1, 2, afterHero, "Emotion2"},
        {"hero 0, skin 0, look 5",
         0,
         0,
         5,
         {"EventTextBg_0", false, engine::Color::black, Word(GlobalData::WORDNAME::HeroName, "Hero_0"), "HeroEvent_0_0",
          "Emotion_0_0_5"},
         "Emotion5"},
        {"hero 3, skin 2: art 27 and emotion 245 lie past the 24 and 216 pictures",
         3,
         2,
         2,
         {"EventTextBg_0", false, engine::Color::black, hero3, "", ""},
         std::nullopt},
        {"the unnamed speaker",
         Event::UnnamedSpeaker,
         0,
         0,
         {"EventTextBg_0", true, engine::Color::black, "????", "EventEtc_0", ""},
         std::nullopt},
        {"the narration",
         Event::NarrationSpeaker,
         0,
         0,
         {"EventTextBg_2", true, engine::Color::white, Word(GlobalData::WORDNAME::WordUI, "Narration"), "HeroEvent_3_1",
          ""},
         std::nullopt},
        {"the player",
         Event::PlayerSpeaker,
         0,
         0,
         {"EventTextBg_1", true, engine::Color::black, Word(GlobalData::WORDNAME::WordUI, "Player"), "HeroEvent_3_1",
          "Emotion_3_1_2"},
         std::nullopt},
        {"any other code", 5000, 0, 0, afterHero, std::nullopt},
    };
    // The case with skin 2 needs these sizes: in longer lists 27 and 245 would be valid places.
    ASSERT_EQ(SpriteZip::Instance().heroEventIllust.size(), 24u);
    ASSERT_EQ(SpriteZip::Instance().unitHeroEmotion.size(), 216u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Event& dialogue = Play({Line(3, "Before", 1, 2), Line(c.speaker, "Line", c.skin, c.look), Line(0, "After")});
        // Checked for each case, since "left as it was" means nothing unless hero 3's look is
        // really there first.
        ASSERT_EQ(Look(dialogue), afterHero);
        dialogue.eventCurrentNum = 1;
        dialogue.NextEvent();
        EXPECT_EQ(Look(dialogue), c.shown);
        if (c.state) {
            EXPECT_TRUE(Playing(*c.state));
        }
    }
}

// Lines two and three ask for the same missing pictures: art 27, emotion 245 and background 9.
// Both must hide art and emotion and keep background 4, yet each missing picture may be logged
// just once.
TEST_F(DialogueSpeakerTest, ALookUpOutsideItsListShowsNothingKeepsTheBackgroundAndLogsOnce) {
    engine::LogCapture log;
    engine::Debug::SetEcho(false);
    // Backgrounds 0 to 5 ship; 9 does not.
    Event& dialogue =
        Play({Line(3, "One", 1, 2, 1, 0, 0, 4), Line(3, "Two", 2, 2, 1, 0, 1, 9), Line(3, "Three", 2, 2, 1, 0, 2, 9)});
    ASSERT_EQ(SpriteName(*dialogue.eventBgImage), "EventBg_4");
    for (int line = 1; line <= 2; ++line) {
        dialogue.eventCurrentNum = line;
        dialogue.NextEvent();
        EXPECT_EQ(SpriteName(*dialogue.eventBgImage), "EventBg_4");
        EXPECT_FALSE(dialogue.eventUnitImage->gameObject()->activeInHierarchy());
        EXPECT_FALSE(dialogue.eventUnitEmotionImage->gameObject()->activeInHierarchy());
    }
    EXPECT_EQ(log.Count(engine::LogType::Error, "story art at 27 of 24"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "emotion at 245 of 216"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "background at 9 of 6"), 1);
    // The total rules out any error besides the three above.
    EXPECT_EQ(log.Count(engine::LogType::Error), 3);
    engine::Debug::SetEcho(true);
}

// Cutting the list to 100 puts the two lines on either side of its end: hero 0 with look 4 is at
// 4, hero 3 with skin 1 and look 2 at 137. Art 15 is still within its own list, so the art shows
// while the emotion does not.
TEST_F(DialogueSpeakerTest, AHeroLineWhoseEmotionLiesBeyondTheListHidesTheOverlayAndPlaysNoEmotion) {
    SpriteZip::Instance().unitHeroEmotion.resize(100);
    engine::LogCapture log;
    engine::Debug::SetEcho(false);
    Event& dialogue = Play({Line(0, "One", 0, 4), Line(3, "Two", 1, 2)});
    // An emotion must be playing first, or its absence after the second line would prove nothing.
    ASSERT_TRUE(Playing("Emotion4"));
    dialogue.eventCurrentNum = 1;
    dialogue.NextEvent();
    EXPECT_EQ(Look(dialogue).art, "HeroEvent_3_1");
    EXPECT_EQ(Look(dialogue).emotion, "");
    EXPECT_FALSE(owner->dialogue.ani->isActiveAndEnabled());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
    engine::Debug::SetEcho(true);
}

TEST_F(DialogueSpeakerTest, TheArtTakesItsPicturesOwnSizeStandingOnTheTextBox) {
    Event& dialogue = Play({Line(3, "One", 1, 2), Line(Event::UnnamedSpeaker, "Two")});
    engine::RectTransform* art = dialogue.eventUnitImage->rectTransform();
    EXPECT_EQ(art->sizeDelta(), dialogue.eventUnitImage->sprite->size);
    dialogue.eventCurrentNum = 1;
    dialogue.NextEvent();
    // If another picture is shown, the expected size is zero, so the comparison fails for a
    // picture with any size.
    EXPECT_EQ(art->sizeDelta(),
              SpriteName(*dialogue.eventUnitImage) == "EventEtc_0" ? dialogue.etcIllusts[0]->size : engine::Vector2{});
}

// The clip name is kr_, the stage, the chapter in at least four digits, the sub number plus one in
// at least two, and the speaker in at least four. Stage 6, chapter 4, sub 0 and speaker 3 give 6,
// 0004, 01 and 0003; chapter 12345 and sub 99 widen to 12345 and 100.
TEST_F(DialogueSpeakerTest, EachLinePlaysItsVoiceByNameInEveryLanguageAndAMissingClipPlaysNothing) {
    struct Case {
        int stage, chapter, sub, speaker;
        const char* clip;
    };
    const Case names[] = {
        {6, 4, 0, 3, "kr_60004010003"},
        {1, 23, 2, Event::NarrationSpeaker, "kr_10023031000"},
        {2, 0, 6, Event::PlayerSpeaker, "kr_20000079999"},
        {1, 12345, 99, 12, "kr_1123451000012"},
    };
    for (const Case& c : names)
        EXPECT_EQ(Event::VoiceName(*Line(c.speaker, "x", 0, 0, c.stage, c.chapter, c.sub)), c.clip);

    RegisterVoice("kr_60004010003");
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        SCOPED_TRACE(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        GlobalData::Instance().languegeType = static_cast<GlobalData::LanguegeType>(language);
        // Cleared in each turn, or the starts would add up over the languages and the count of 1
        // would fail.
        audio().Clear();
        Play({Line(3, "Line 0 of tutorial chapter 4", 0, 0, 6, 4, 0), Line(3, "Line 1", 0, 0, 6, 4, 1)});
        EXPECT_EQ(audio().Starts("kr_60004010003"), 1);
        EXPECT_EQ(audio().Playing("kr_60004010003"), 1);
    }
    // Line 1 has no clip: the voice of line 0 stops and nothing plays.
    owner->dialogue.eventCurrentNum = 1;
    // Goes on from the loop's last turn, where the clip was expected to be playing, so a count of
    // 0 now means it was stopped.
    owner->dialogue.NextEvent();
    EXPECT_EQ(audio().Playing("kr_60004010003"), 0);
    EXPECT_EQ(audio().Starts("kr_60004010103"), 0);
}

} // namespace
} // namespace tutorial::test::tutorial_DialogueSpeakerTest
