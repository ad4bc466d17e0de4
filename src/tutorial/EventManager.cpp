/*
 * Drives one dialogue player, gameEvent, from the scene's callbacks. StartUp looks up the
 * chapter's lines and hands them over, Update advances the player, and the button and toggle
 * handlers change its typing state and speed. If StartUp finds no lines, it asks for the lobby and
 * returns with gameEvent unfilled, which is the case ButtonFuntion tests for first.
 */
#include "tutorial/EventManager.h"

#include "common/DataManager.h"
#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "engine/core/Debug.h"
#include "ui/SceneSystem.h"

#include <iterator>
#include <string>

namespace {

constexpr const char* LobbyScene = "MainScene";

// The lines of the chapter GameStatic names; none when the table holds no such dialogue.
const Event::Lines* ChapterLines() {
    // The table is tested before StoryLines is asked; when it is missing, StartUp's warning
    // follows this error.
    if (!DataManager::Instance().eventInfos) {
        engine::Debug::LogError("EventScene: the story table EventInfo is not loaded");
        return nullptr;
    }
    const Event::Lines* lines = Event::StoryLines(GameStatic::stageType, GameStatic::chapterIndex);
    // An empty list becomes null, so StartUp needs one test for both cases.
    return lines && !lines->empty() ? lines : nullptr;
}

} // namespace

void EventManager::StartUp() {
    SimpleUI::StartUp();
    const Event::Lines* lines = ChapterLines();
    if (!lines) {
        engine::Debug::LogWarning("EventScene: no dialogue for stage type " +
                                  std::to_string(static_cast<int>(GameStatic::stageType)) + ", chapter " +
                                  std::to_string(GameStatic::chapterIndex) + "; back to the lobby");
        SceneSystem::Instance().ChangeScene(LobbyScene);
        return;
    }
    gameEvent.SetEventInfo(*lines);
    gameEvent.eventEnd = false;
}

void EventManager::SetLanguage() {
    static constexpr const char* Labels[] = {"Skip", "Fast"};
    for (std::size_t i = 0; i < textBoxes.size() && i < std::size(Labels); ++i)
        if (engine::Text* label = textBoxes[i].textBoxes.get())
            label->text = GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, Labels[i]);
}

void EventManager::Update() {
    gameEvent.EventUpdate();
}

void EventManager::ButtonFuntion(const std::string& btnname, const std::string&) {
    // Without a dialogue the scene is already on its way back, and a press must record nothing.
    if (gameEvent.eventInfos.empty()) return;
    if (btnname == NextButton) {
        if (gameEvent.isNext == Event::Typing) gameEvent.CompleteText();
        // Set after CompleteText, so Advance replaces whatever state that call leaves before
        // EndEvent runs.
        gameEvent.isNext = Event::Advance;
        gameEvent.EndEvent();
    } else if (btnname == SkipButton) {
        gameEvent.SkipBtn();
    }
}

void EventManager::ToggleFuntion(const std::string& togglename, const std::string&, bool ison) {
    // Assigns an absolute speed, so repeated toggling cannot multiply it.
    if (togglename == SpeedToggle) gameEvent.textSpeed = ison ? FastTextSpeed : 1.0f;
}
