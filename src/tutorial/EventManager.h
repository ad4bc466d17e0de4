#pragma once

#include "tutorial/Event.h"
#include "ui/SimpleUI.h"

#include <string>

// The story scene's one screen: plays the dialogue of the story stage that GameStatic names
// (stageType, chapterIndex) and returns to the lobby at its end, recording the story's progress on
// the way. Its controls, by object name: the button "NextBtn" (completes the line being typed, moves
// on from a line that waits, ends the story after the last line), the button "SkipBtn" (ends the
// story at once) and the toggle "SpeedTgl" (doubles typing and countdown speed while on).
class EventManager : public SimpleUI {
public:
    static constexpr const char* NextButton = "NextBtn";
    static constexpr const char* SkipButton = "SkipBtn";
    static constexpr const char* SpeedToggle = "SpeedTgl";
    static constexpr float FastTextSpeed = 2.0f;

    Event gameEvent;

    // Starts the chapter's dialogue; a chapter without one returns to the lobby at once.
    void StartUp() override;
    void Update() override;
    // The labels of the skip button (textBoxes 0) and of the speed toggle (1).
    void SetLanguage() override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    void ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) override;
};
