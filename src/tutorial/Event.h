#pragma once

#include "common/EventInfo.h"
#include "common/StageType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The dialogue player: shows a list of story lines one after the other, each with its background,
// its speaker's art, emotion and name, the line typed out character by character, a countdown to
// the next line and the line's voice. It is a plain class: its owner holds one as a field whose
// scene references the scene wires, calls SetEventInfo to start a dialogue, sets eventEnd to false
// when the text is to start moving and calls EventUpdate once a frame while eventEnd is false.
//
// Time is the engine's frame time, never the game clock (MyTime), so a dialogue keeps running while
// its owner has paused the game. Lengths and positions are in characters (Unicode code points of
// the UTF-8 line): a CJK character is one typing step and no step shows part of a character.
class Event {
public:
    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;
    using Lines = std::vector<std::shared_ptr<EventInfo>>;

    // Values of isNext.
    static constexpr int Typing = 0;
    static constexpr int Waiting = 1;
    static constexpr int Advance = 2;

    // Speaker codes of EventInfo::unitIndex; codes below NarrationSpeaker are heroes.
    static constexpr int NarrationSpeaker = 1000;
    static constexpr int UnnamedSpeaker = 1001;
    static constexpr int PlayerSpeaker = 9999;
    // The story art holds twelve heroes per skin, the emotions nine looks per hero and skin.
    static constexpr int HeroesPerSkin = 12;
    static constexpr int Looks = 9;
    // The end-of-line mark that blinks while the countdown runs.
    static constexpr std::string_view EndMark = " _";
    // Stands for the player's nickname in a line.
    static constexpr std::string_view NickNameMark = "$$$";

    // ---- Scene-wired ----
    // Art of the speakers who are no heroes: 0 the unnamed speaker.
    Sprites etcIllusts;
    // Text boxes: 0 a hero or the unnamed speaker, 1 the player, 2 the narration.
    Sprites textBgs;
    // Backgrounds by EventInfo::bgIndex.
    Sprites bgs;
    // The dimming layer behind the text box.
    engine::Ref<engine::GameObject> alphaBlackImage;
    engine::Ref<engine::Image> eventUnitImage;
    engine::Ref<engine::Image> eventUnitEmotionImage;
    engine::Ref<engine::Image> eventTextBgImage;
    // Optional: only the story scene shows backgrounds.
    engine::Ref<engine::Image> eventBgImage;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> nextText;

    // ---- The running dialogue ----
    Lines eventInfos;
    // The current line after the nickname substitution.
    std::string currnetEventInfo;
    // Its length in characters.
    int eventInfoMaxCount = 0;
    // Characters shown so far.
    int eventCurrentCount = 0;
    // The current line; one past it once the line is fully shown.
    int eventCurrentNum = 0;
    int isNext = Typing;
    // No dialogue runs, or the last line is fully shown.
    bool eventEnd = true;
    // Speed factor of typing and countdown: 1 normal, 2 fast.
    float textSpeed = 1.0f;
    // Time gathered towards the next character, or towards the next blink of the end mark.
    float delay = 0.0f;
    // Blink phase of the end mark: 1 shows it next, -1 takes it away next.
    int multiple = 1;
    float lastWordBlinkTime = 0.2f;
    float wordShowTime = 0.05f;
    // Animator of the emotion overlay, with one state "Emotion{look}" per look.
    engine::Ref<engine::Animator> ani;
    // Waiting time after each line, in seconds; the scene sets it.
    float nextTime = 0.0f;
    float nextDelay = 0.0f;

    // The lines of one dialogue of the story table EventInfo; none when the table is not loaded or
    // holds no such dialogue.
    static const Lines* StoryLines(StageType stage, int chapter);

    // Starts a dialogue: the first line is shown, idle until the owner sets eventEnd to false.
    void SetEventInfo(Lines lines);
    // Shows line eventCurrentNum; past the last line it only marks the dialogue over.
    void NextEvent();
    // One frame of typing, waiting and advancing; nothing while eventEnd is true.
    void EventUpdate();
    // Shows the current line at once but for its last character, which follows within one
    // character time once typing resumes (the time gathered so far counts, so a player who keeps
    // pressing still sees the line end). Does nothing to a line already shown in full.
    void CompleteText();
    // Ends the dialogue at once, then EndEvent.
    void SkipBtn();
    // The story scene's ending: records the story progress, marks the stage cleared and returns to
    // the lobby. Does nothing unless the dialogue is over.
    void EndEvent();

    // ---- Properties ----
    void SetTextSpeed(float value) { textSpeed = value; }
    bool EventEnd() const { return eventEnd; }
    void SetEventEnd(bool value) { eventEnd = value; }
    int IsNext() const { return isNext; }
    void SetIsNext(int value) { isNext = value; }
    int CurrnetEventInfo() const { return eventCurrentNum; }
    // The chapter of the current line; past the end, the last line's chapter + 1 (0 without lines).
    int CurrnetEventIndex() const;

    // The voice clip of a line: "kr_" whatever the display language, the stage type, the chapter
    // in four digits, the line number from 1 in two and the speaker code in four.
    static std::string VoiceName(const EventInfo& line);

private:
    // What a look-up of a picture by a line's index reads from.
    enum class Look { Art, Emotion, Background };
    static const char* LookName(Look look);

    int LineCount() const { return static_cast<int>(eventInfos.size()); }
    // The first `characters` characters of the current line.
    std::string_view Prefix(int characters) const;
    void ShowSpeaker(const EventInfo& line);
    void ShowHero(const EventInfo& line);
    void SetTextBox(std::size_t box, bool dimmed, const engine::Color& textColour);
    // The picture at `index` of `list`; none (logged once per look and index) when the index lies
    // outside the list or the list holds no picture there.
    std::shared_ptr<engine::Sprite> Picture(const Sprites& list, int index, Look look, const EventInfo& line);
    void LineComplete();
    void Wait(float frameTime);

    // Byte offset of each character of the current line, and the line's length in bytes last.
    std::vector<std::size_t> characterStarts{0};
    std::set<std::pair<Look, int>> reportedLooks;
};
