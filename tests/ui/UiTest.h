#pragma once

#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "common/MyTime.h"
#include "common/SaveXML.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "scenes/GameScenes.h"
#include "scenes/SoundSystemTemplate.h"
#include "scenes/UiKit.h"
#include "support/TestWorld.h"
#include "support/UiDriver.h"
#include "ui/SoundSystem.h"
#include "ui/UiAnalytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace ui::test {

// Records the events the UI base sends, with a session clock the test sets.
class RecordingAnalytics : public UiAnalytics {
public:
    struct Sent {
        std::string name;
        EventData data;
        int count;
    };

    void Event(const std::string& eventName, const EventData& eventData, int count) override {
        sent.push_back({eventName, eventData, count});
    }
    std::int64_t SessionTime() const override { return sessionTime; }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Sent& event : sent)
            names.push_back(event.name);
        return names;
    }

    std::vector<Sent> sent;
    std::int64_t sessionTime = 0;
};

// A headless world for the UI base: the game's process-wide state at its defaults (scene names,
// the interface sounds, an empty word store, the game clock running), the game's scenes
// registered and the analytics recorded.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        GameStatic::currentSceneName.clear();
        GameStatic::nextSceneName.clear();
        GameStatic::effectSoundNames = {
            {EffectSoundTypes::Interface, {"ui_click", "ui_open", "levelup", "ui_reward", "ui_draw", "ui_close"}}};
        GlobalData::Instance().Clear();
        SaveXML::CreateWordTables();
        MyTime::SetTimeReset();
        RegisterGameScenes();
        UiAnalytics::Install(&analytics);
    }
    ~UiTest() override {
        UiAnalytics::Install(nullptr);
        GameStatic::effectSoundNames.clear();
        MyTime::SetTimeReset();
    }

    // The shipped word tables, loaded the way the intro loads them.
    void LoadShippedWords() {
        engine::GameObject::Create("Loader")->AddComponent<SaveXML>(std::vector<XMLDATANUMBER>{}, SaveLocateType::None);
        world.Step(13);
    }

    // The sound system of the shipped game, as the first scene places it.
    SoundSystem& PlaceSoundSystem() {
        engine::GameObject* root = engine::Instantiate(BuildSoundSystem);
        world.Step();
        return *root->GetComponent<SoundSystem>();
    }

    // Where a test's pictures of the screens go for a person to look at: the build folder's
    // screenshots/<name>, never the source tree.
    static std::filesystem::path ScreenshotFolder(const std::string& name) {
        const std::filesystem::path folder = std::filesystem::path(GAME_BUILD_DIR) / "screenshots" / name;
        std::filesystem::create_directories(folder);
        return folder;
    }

    engine::RecordingAudioBackend& audio() {
        return static_cast<engine::RecordingAudioBackend&>(engine::AudioSystem::Current().backend());
    }

    engine::test::TestWorld world;
    engine::test::UiDriver finger{[this](int frames) { world.Step(frames); }};
    RecordingAnalytics analytics;
};

} // namespace ui::test
