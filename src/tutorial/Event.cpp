/*
 * Takes each line through the states in isNext: Typing adds characters, Waiting counts down and
 * blinks the end mark, and Advance calls NextEvent, which returns to Typing. SetEventInfo draws
 * the first line but leaves eventEnd true, so EventUpdate does nothing until the owner clears it.
 * NextEvent prepares the text, pictures and voice of line eventCurrentNum, and LineComplete moves
 * that number on once the line is fully shown. EndEvent acts only when the number has passed the
 * last line.
 */
#include "tutorial/Event.h"

#include "common/DataManager.h"
#include "common/GameState.h"
#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/formats/Utf8.h"
#include "network/NetWorkURLType.h"
#include "ui/SceneSystem.h"
#include "ui/SoundSystem.h"
#include "ui/StoryKind.h"

#include <algorithm>
#include <array>

namespace {

constexpr const char* LobbyScene = "MainScene";
constexpr std::string_view UnnamedSpeakerName = "????";

// The text boxes of textBgs.
constexpr std::size_t HeroTextBox = 0;
constexpr std::size_t PlayerTextBox = 1;
constexpr std::size_t NarrationTextBox = 2;

// The two story dungeons and the request that stores each one's progress.
struct StoryProgress {
    const StoryKind* kind;
    NetWorkURLType endpoint;
};
constexpr std::array<StoryProgress, 2> StoryProgresses{{
    {&StoryKind::Destiny, NetWorkURLType::POST_UseDestinyDungeonInfo},
    {&StoryKind::Side, NetWorkURLType::POST_UseIPDungeonInfo},
}};

// A reference that is not set is skipped, so an owner may leave out parts its scene does not have.
template <class T> void Show(const engine::Ref<T>& part, bool shown) {
    if (T* live = part.get()) live->gameObject()->SetActive(shown);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* live = object.get()) live->SetActive(shown);
}

void Write(const engine::Ref<engine::Text>& text, std::string_view value) {
    if (engine::Text* live = text.get()) live->text = value;
}

} // namespace

// Looks up the stage type first, then the chapter. The result points into the loaded table itself,
// so it is valid only as long as that table is.
const Event::Lines* Event::StoryLines(StageType stage, int chapter) {
    const auto& stories = DataManager::Instance().eventInfos;
    if (!stories) return nullptr;
    const auto kind = stories->find(stage);
    if (kind == stories->end()) return nullptr;
    const auto found = kind->second.find(chapter);
    return found == kind->second.end() ? nullptr : &found->second;
}

void Event::SetEventInfo(Lines lines) {
    Show(alphaBlackImage, false);
    eventInfos.clear();
    // Null entries are dropped here because the rest of the class dereferences the lines without a
    // check.
    for (std::shared_ptr<EventInfo>& line : lines)
        if (line) eventInfos.push_back(std::move(line));
    textSpeed = 1.0f;
    eventCurrentCount = 0;
    eventCurrentNum = 0;
    eventEnd = true;
    // Nothing of an earlier dialogue stays to be typed.
    currnetEventInfo.clear();
    // One offset of 0 matches a length of 0, so Prefix can index the list even when there are no
    // lines.
    characterStarts.assign(1, 0);
    eventInfoMaxCount = 0;
    isNext = Typing;
    if (eventInfos.empty()) return;
    // Narration and player lines leave the art image as it is, so a dialogue opening with one of
    // them must hide what an earlier dialogue left there.
    Show(eventUnitImage, eventInfos.front()->UnitIndex() < NarrationSpeaker);
    NextEvent();
}

void Event::NextEvent() {
    if (eventCurrentNum < 0 || eventCurrentNum >= LineCount()) {
        // Past the last line the dialogue is over, whoever set it moving again.
        eventEnd = true;
        return;
    }
    const EventInfo& line = *eventInfos[static_cast<std::size_t>(eventCurrentNum)];

    currnetEventInfo = line.EventText();
    const std::string& nickName = UserData::Instance().userInfo.nickName;
    if (!nickName.empty()) {
        // The search resumes behind the inserted name, so a nickname that itself contains the mark
        // is not replaced again without end. With an empty nickname the mark stays in the text.
        for (std::size_t at = currnetEventInfo.find(NickNameMark); at != std::string::npos;
             at = currnetEventInfo.find(NickNameMark, at + nickName.size()))
            currnetEventInfo.replace(at, NickNameMark.size(), nickName);
    }

    if (eventBgImage && !bgs.empty()) {
        // When no picture is found, the previous background stays.
        if (std::shared_ptr<engine::Sprite> background = Picture(bgs, line.BgIndex(), Look::Background, line))
            eventBgImage->sprite = std::move(background);
    }
    ShowSpeaker(line);
    // Comes after ShowSpeaker, which may have changed the sprite whose size is taken here.
    if (engine::Image* art = eventUnitImage.get()) art->SetNativeSize();

    // Records where each character begins, then the end of the text. "aé" takes three bytes in
    // UTF-8 and gives 0, 1, 3, so its length is 3 - 1 = 2 characters.
    characterStarts.clear();
    for (std::size_t at = 0; at < currnetEventInfo.size();) {
        characterStarts.push_back(at);
        char32_t ignored = 0;
        engine::Utf8::Next(currnetEventInfo, at, ignored);
    }
    characterStarts.push_back(currnetEventInfo.size());
    eventInfoMaxCount = static_cast<int>(characterStarts.size()) - 1;

    Write(infoText, "");
    // A countdown cut short by "next" would otherwise stand beside the new line.
    Write(nextText, "");
    eventCurrentCount = 0;
    isNext = Typing;
    delay = 0.0f;
    multiple = 1;

    SoundSystem::Instance().VoiceSound(VoiceName(line));
}

// Sets the name, text box and art by speaker code. A code that matches no branch leaves them as
// the line before set them.
void Event::ShowSpeaker(const EventInfo& line) {
    const int speaker = line.UnitIndex();
    if (speaker < NarrationSpeaker) {
        ShowHero(line);
    } else if (speaker == NarrationSpeaker) {
        Show(eventUnitEmotionImage, false);
        SetTextBox(NarrationTextBox, true, engine::Color::white);
        Write(nameText, GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, "Narration"));
    } else if (speaker == PlayerSpeaker) {
        // Neither art nor emotion is touched, so the last hero stays visible, dimmed, while the
        // player speaks.
        SetTextBox(PlayerTextBox, true, engine::Color::black);
        Write(nameText, GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, "Player"));
    } else if (speaker == UnnamedSpeaker) {
        Show(eventUnitEmotionImage, false);
        std::shared_ptr<engine::Sprite> art = etcIllusts.empty() ? nullptr : etcIllusts.front();
        // Must test the art before the next line moves it away.
        Show(eventUnitImage, art != nullptr);
        if (engine::Image* image = eventUnitImage.get()) image->sprite = std::move(art);
        SetTextBox(HeroTextBox, true, engine::Color::black);
        Write(nameText, UnnamedSpeakerName);
    }
}

void Event::ShowHero(const EventInfo& line) {
    const SpriteZip& zip = SpriteZip::Instance();
    const int hero = line.UnitIndex(), skin = line.UnitSkinIndex(), look = line.LookIndex();

    // Art is grouped by skin: hero 3 in skin 2 is at 3 + 2 * 12 = 27.
    const std::shared_ptr<engine::Sprite> art =
        Picture(zip.heroEventIllust, hero + skin * HeroesPerSkin, Look::Art, line);
    Show(eventUnitImage, art != nullptr);
    if (engine::Image* image = eventUnitImage.get()) image->sprite = art;
    Write(nameText, GlobalData::Instance().GetWord(GlobalData::WORDNAME::HeroName, "Hero_" + std::to_string(hero)));

    // Emotions are grouped by skin, then hero, then look: skin 2, hero 3, look 4 is at (2 * 12 +
    // 3) * 9 + 4 = 247.
    const int emotionIndex = (skin * HeroesPerSkin + hero) * Looks + look;
    if (std::shared_ptr<engine::Sprite> emotion = Picture(zip.unitHeroEmotion, emotionIndex, Look::Emotion, line)) {
        Show(eventUnitEmotionImage, true);
        if (engine::Image* overlay = eventUnitEmotionImage.get()) overlay->sprite = std::move(emotion);
        if (engine::Animator* animator = ani.get()) animator->Play("Emotion" + std::to_string(look));
    } else {
        Show(eventUnitEmotionImage, false);
    }
    SetTextBox(HeroTextBox, false, engine::Color::black);
}

void Event::SetTextBox(std::size_t box, bool dimmed, const engine::Color& textColour) {
    // A box number beyond the wired list clears the sprite.
    if (engine::Image* image = eventTextBgImage.get()) image->sprite = box < textBgs.size() ? textBgs[box] : nullptr;
    Show(alphaBlackImage, dimmed);
    if (engine::Text* text = infoText.get()) text->color = textColour;
}

const char* Event::LookName(Look look) {
    static constexpr std::array<const char*, 3> Names{"story art", "emotion", "background"};
    return Names[static_cast<std::size_t>(look)];
}

std::shared_ptr<engine::Sprite> Event::Picture(const Sprites& list, int index, Look look, const EventInfo& line) {
    if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<std::size_t>(index)])
        return list[static_cast<std::size_t>(index)];
    // The insertion succeeds only the first time a pair is seen. The set is not cleared between
    // dialogues, so a replay does not log the same gap again.
    if (reportedLooks.emplace(look, index).second) {
        engine::Debug::LogError("EventInfo: stage type " + std::to_string(line.DungeonIndex()) + ", chapter " +
                                std::to_string(line.EventChaterIndex()) + ", line " +
                                std::to_string(line.EventSubIndex()) + " names no " + LookName(look) + " at " +
                                std::to_string(index) + " of " + std::to_string(list.size()));
    }
    return nullptr;
}

// Stage type 2, chapter 3, line index 0 and speaker 5 give "kr_20003010005".
std::string Event::VoiceName(const EventInfo& line) {
    return engine::Format("kr_{0}{1:D4}{2:D2}{3:D4}", line.DungeonIndex(), line.EventChaterIndex(),
                          line.EventSubIndex() + 1, line.UnitIndex());
}

// The offset of the first hidden character is the byte length of the shown part. The view points
// into currnetEventInfo and must be used before that text changes.
std::string_view Event::Prefix(int characters) const {
    const int count = std::clamp(characters, 0, eventInfoMaxCount);
    return std::string_view(currnetEventInfo).substr(0, characterStarts[static_cast<std::size_t>(count)]);
}

void Event::EventUpdate() {
    if (eventEnd) return;
    const float frameTime = engine::Time::deltaTime();
    switch (isNext) {
    case Typing:
        delay += frameTime * textSpeed;
        // With frames of 0.02 s and a wordShowTime of 0.05, a character comes every third frame at
        // speed 1 and every second frame at speed 2.
        if (delay >= wordShowTime) {
            // The excess is dropped, so at most one character comes per frame.
            delay = 0.0f;
            if (eventCurrentCount < eventInfoMaxCount) Write(infoText, Prefix(++eventCurrentCount));
            // Checked apart from the step above, so an empty line also completes, after one
            // character time.
            if (eventCurrentCount >= eventInfoMaxCount) LineComplete();
        }
        break;
    case Waiting:
        Wait(frameTime);
        break;
    case Advance:
        // An owner can set Advance through SetIsNext while a line is still being typed; typing
        // then goes on instead of the rest being lost.
        if (eventCurrentCount >= eventInfoMaxCount) {
            NextEvent();
        } else {
            isNext = Typing;
        }
        break;
    default:
        break;
    }
}

// The number moves on before the countdown, so during Waiting it already names the next line.
// After the last line eventEnd stops EventUpdate, and no countdown or blink follows.
void Event::LineComplete() {
    nextDelay = nextTime;
    ++eventCurrentNum;
    isNext = Waiting;
    if (eventCurrentNum >= LineCount()) eventEnd = true;
}

void Event::Wait(float frameTime) {
    // The blink keeps real frame time while the countdown follows the text speed.
    delay += frameTime;
    nextDelay -= frameTime * textSpeed;
    Write(nextText, engine::FormatNumber(nextDelay, "F0"));
    // The countdown text written just above is cleared in the same frame, so no zero or negative
    // number stays. NextEvent follows on the next update.
    if (nextDelay <= 0.0f) {
        isNext = Advance;
        Write(nextText, "");
    }
    if (delay >= lastWordBlinkTime) {
        const std::string_view line = Prefix(eventInfoMaxCount);
        Write(infoText, multiple == 1 ? std::string(line) + std::string(EndMark) : std::string(line));
        delay = 0.0f;
        multiple = -multiple;
    }
}

void Event::CompleteText() {
    // A line already shown in full stays so: cutting it back would type and count it twice.
    if (eventCurrentCount >= eventInfoMaxCount) return;
    // One character is held back because only the Typing step calls LineComplete, which counts the
    // line and starts its wait. The count cannot fall below 0, as an empty line has already
    // returned.
    eventCurrentCount = eventInfoMaxCount - 1;
    Write(infoText, Prefix(eventCurrentCount));
}

// Sets both values that EndEvent checks, so its guard lets the skip through.
void Event::SkipBtn() {
    eventEnd = true;
    eventCurrentNum = LineCount();
    EndEvent();
}

void Event::EndEvent() {
    // eventEnd is also true before a dialogue starts moving, so the line number must be past the
    // end as well. An empty dialogue passes both checks.
    if (!eventEnd || eventCurrentNum < LineCount()) return;
    for (const auto& [kind, endpoint] : StoryProgresses) {
        if (kind->stageType != GameStatic::stageType) continue;
        std::map<std::string, int>& progress = UserData::Instance().*(kind->progress);
        const std::string key = kind->progressPrefix + std::to_string(GameStatic::fictionType);
        // Only the stage the stored progress points at moves it on: a replay changes nothing.
        const auto stored = progress.find(key);
        // With 4 stored, finishing stage 4 stores and sends 5, while replaying stage 2 leaves the
        // 4. A key that is not stored is not created.
        if (stored == progress.end() || stored->second != GameStatic::fictionStageIndex) continue;
        ++stored->second;
        UserData::Request(endpoint, HTTPMethods::POST, {key, stored->second});
    }
    GameStatic::gameClear = GameState::Clear;
    SceneSystem::Instance().ChangeScene(LobbyScene);
}

// After the last line of chapter 7 this gives 8. While waiting between two lines it already reads
// the coming line, because LineComplete has moved the number on.
int Event::CurrnetEventIndex() const {
    if (eventInfos.empty()) return 0;
    if (eventCurrentNum >= 0 && eventCurrentNum < LineCount())
        return eventInfos[static_cast<std::size_t>(eventCurrentNum)]->EventChaterIndex();
    return eventInfos.back()->EventChaterIndex() + 1;
}
