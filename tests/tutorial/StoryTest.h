#pragma once

#include "../common/RecordingNetWork.h"

#include "common/DataManager.h"
#include "common/EventInfo.h"
#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "common/MyTime.h"
#include "common/SaveXML.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "login/IntroManager.h"
#include "scenes/DialoguePanel.h"
#include "scenes/GameScenes.h"
#include "scenes/SoundSystemTemplate.h"
#include "scenes/UiKit.h"
#include "support/TestWorld.h"
#include "support/UiDriver.h"
#include "tutorial/Event.h"
#include "ui/SceneSystem.h"
#include "ui/SoundSystem.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tutorial::test {

// An owner of a dialogue player as the tutorials hold one: it drives the player once a frame while
// the dialogue runs.
class DialogueOwner : public engine::Component {
public:
    Event dialogue;
    void Update() override {
        if (!dialogue.eventEnd) dialogue.EventUpdate();
    }
};

// A game process with the shipped tables, words and pictures, the sound system with its voice
// channel, a fresh player, the request queue answered by a recording server, and a stand-in lobby
// "MainScene" (an object named "Lobby") for the story scene to return to.
class StoryTest : public ::testing::Test {
protected:
    static constexpr float NextTime = 2.0f;

    StoryTest() {
        GameStatic::currentSceneName.clear();
        GameStatic::nextSceneName.clear();
        GameStatic::stageType = StageType::CampaignStage;
        GameStatic::chapterIndex = GameStatic::fictionType = GameStatic::fictionStageIndex = 0;
        GameStatic::gameClear = GameState::None;
        GameStatic::effectSoundNames = {{EffectSoundTypes::Interface, {"ui_click", "ui_open", "ui_close"}}};
        MyTime::SetTimeReset();
        UserData::SetView(nullptr);
        UserData::Instance().Clear();
        GlobalData::Instance().Clear();
        DataManager::Instance().Clear();
        RegisterGameScenes();
        engine::SceneManager::RegisterScene("MainScene", [](engine::Scene&) { engine::GameObject::Create("Lobby"); });
        engine::GameObject::Create("SaveXML")->AddComponent<SaveXML>();
        world.Step(13);
        FillSpriteZip();
        engine::Instantiate(BuildSoundSystem);
        world.Step();
        GlobalData::Instance().languegeType = GlobalData::LanguegeType::en;
    }
    ~StoryTest() override {
        UserData::Instance().Clear();
        GlobalData::Instance().Clear();
        DataManager::Instance().Clear();
        SpriteZip::Instance().Clear();
        GameStatic::effectSoundNames.clear();
        GameStatic::gameClear = GameState::None;
        MyTime::SetTimeReset();
    }

    // A line with the same text in every language.
    static std::shared_ptr<EventInfo> Line(int speaker, std::string text, int skin = 0, int look = 0, int stage = 1,
                                           int chapter = 0, int sub = 0, int background = 0) {
        std::array<std::string, GlobalData::LanguageCount> texts;
        texts.fill(text);
        return std::make_shared<EventInfo>(stage, chapter, sub, background, speaker, skin, look, std::move(texts));
    }

    // A dialogue panel with its owner on a canvas of the active scene, waiting `NextTime` after each line.
    Event& PlacePanel() {
        engine::GameObject* canvas = UiKit::Canvas("DialogueCanvas", 0);
        owner = engine::GameObject::CreateRect("DialogueOwner", canvas->transform())->AddComponent<DialogueOwner>();
        BuildDialoguePanel(owner->transform(), owner->dialogue, true);
        owner->dialogue.nextTime = NextTime;
        return owner->dialogue;
    }
    // Starts the lines on the placed panel and sets the text moving.
    Event& Play(Event::Lines lines) {
        Event& dialogue = owner ? owner->dialogue : PlacePanel();
        dialogue.SetEventInfo(std::move(lines));
        dialogue.eventEnd = false;
        return dialogue;
    }

    // A clip registered with the story voices, as the login's voice download registers it.
    static void RegisterVoice(const std::string& name) {
        SoundSystem::Instance().SetEventVoice(engine::AudioClip::Create(name, 1.0f));
    }
    static engine::RecordingAudioBackend& audio() {
        return static_cast<engine::RecordingAudioBackend&>(engine::AudioSystem::Current().backend());
    }

    static bool SceneRequested(const std::string& scene) {
        return SceneSystem::Instance().isChanging() && GameStatic::nextSceneName == scene;
    }
    // A scene change has settled in the named scene, the overlay gone.
    static bool ArrivedIn(const std::string& scene) {
        return !SceneSystem::Instance().isChanging() && engine::SceneManager::sceneCount() == 1 &&
               engine::SceneManager::GetActiveScene().name() == scene;
    }

    engine::test::TestWorld world;
    engine::test::UiDriver finger{[this](int frames) { world.Step(frames); }};
    RecordingNetWork net;
    DialogueOwner* owner = nullptr;

private:
    // The sprite lookup as the intro fills it from the shipped sprite tables.
    static void FillSpriteZip() {
        SpriteZip::Instance().Clear();
        IntroManager::FillSpriteZip(IntroManager::LoadSpriteTables());
    }
};

} // namespace tutorial::test
