#pragma once

#include "Runtime/Analytics/Analytics.h"
#include "Runtime/Analytics/RecordingAnalyticsLib.h"
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/ServiceSdk/ServiceTestScope.h"
#include "common/DataManager.h"
#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "common/SaveXML.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/backend/Screenshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "login/FirebaseManager.h"
#include "login/LoginVoicePatch.h"
#include "login/TutorialCompletion.h"
#include "network/NetWorkManager.h"
#include "scenes/GameScenes.h"
#include "scenes/NetWorkPopupTemplate.h"
#include "scenes/SoundSystemTemplate.h"
#include "support/TestWorld.h"
#include "support/UiDriver.h"
#include "ui/UiAnalytics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace network::test {

using KesUtil::Analytics::test::RecordingAnalyticsLib;

// The game as a new process has it, in a headless world: the game's scenes registered (with empty
// stand-ins for the lobby, battle and tutorial scenes, each holding an object named after itself),
// the scripted analytics service, the framework's system table not yet loaded, and every event the
// analytics front sends recorded. `onFrame` runs after every frame with its step in seconds (a
// stand-in server's clock, or a pause that lets loopback transfers progress).
class GameWorld {
public:
    static constexpr const char* StandInScenes[] = {"MainScene", "InGameScene", "TutorialScene"};

    explicit GameWorld(std::function<void(float)> onFrame = {}) : onFrame(std::move(onFrame)) {
        KesDB::Core::TableService::Reset();
        UserData::Instance().Clear();
        GlobalData::Instance().Clear();
        DataManager::Instance().Clear();
        SpriteZip::Instance().Clear();
        GameStatic::currentSceneName.clear();
        GameStatic::nextSceneName.clear();
        GameStatic::isDataLoadSucces = false;
        GameStatic::vellmoVer = false;
        GameStatic::stageType = StageType::CampaignStage;
        GameStatic::effectSoundNames = {{EffectSoundTypes::Interface, {"ui_click", "ui_open", "ui_close"}}};
        LoginVoicePatch::Install({});
        TutorialCompletion::Install({});
        RegisterGameScenes();
        for (const char* name : StandInScenes)
            engine::SceneManager::RegisterScene(name, [name](engine::Scene&) { engine::GameObject::Create(name); });
        // A scene with nothing in it, to start a screen's scene again from.
        engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) {});
        KesUtil::Analytics::Analytics::Instance()->addService(std::make_unique<RecordingAnalyticsLib>(events));
    }
    ~GameWorld() {
        UiAnalytics::Install(nullptr);
        KesDB::Core::TableService::Reset();
        GameStatic::effectSoundNames.clear();
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step();
            if (onFrame) onFrame(engine::test::TestWorld::FrameStep);
        }
    }
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            Step();
        return done();
    }

    // The shipped word tables, loaded the way the intro loads them.
    void LoadShippedWords() {
        engine::GameObject::Create("WordLoader")
            ->AddComponent<SaveXML>(std::vector<XMLDATANUMBER>{}, SaveLocateType::None);
        Step(13);
    }
    // What the first scene places for the whole run: the sound system, the network overlay and the
    // analytics front, whose start-up runs only with `startAnalytics`.
    void PlaceServices(bool startAnalytics) {
        engine::Instantiate(BuildSoundSystem);
        engine::Instantiate(BuildNetWorkPopup);
        auto* manager = engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
        if (!startAnalytics) {
            // Its start-up, which would keep it, does not run.
            manager->SetEnabled(false);
            engine::DontDestroyOnLoad(manager->gameObject());
        }
        Step();
    }
    void Load(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        Step();
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
    // Waits for a scene change to settle in the named scene, the overlay gone.
    bool ArriveIn(const std::string& scene, int maxFrames = 600) {
        return StepUntil([&] { return ActiveScene() == scene && engine::SceneManager::sceneCount() == 1; }, maxFrames);
    }

    std::vector<std::string> Events() const { return events->Names(); }
    int EventCount(const std::string& name) const {
        int count = 0;
        for (const std::string& sent : Events())
            count += sent == name ? 1 : 0;
        return count;
    }
    // The parameters of the last event of that name; none when it was not sent.
    std::optional<KesUtil::Analytics::EventData> EventData(const std::string& name) const {
        std::lock_guard lock(events->mutex);
        for (auto event = events->events.rbegin(); event != events->events.rend(); ++event)
            if (event->name == name) return event->data;
        return std::nullopt;
    }

    // Where pictures of the screens go: GAME_SCREENSHOT_DIR when set, else the world's own folder.
    std::filesystem::path PictureFolder() const {
        const char* folder = std::getenv("GAME_SCREENSHOT_DIR");
        return folder ? std::filesystem::path(folder) : world.persistentPath();
    }
    void Picture(const std::string& name) {
        EXPECT_TRUE(engine::Screenshot((PictureFolder() / (name + ".png")).string())) << name;
    }

    KesUtil::ServiceSdk::test::ServiceTestScope scope;
    std::shared_ptr<RecordingAnalyticsLib::Log> events = std::make_shared<RecordingAnalyticsLib::Log>();
    engine::test::TestWorld world;
    engine::test::UiDriver finger{[this](int frames) { Step(frames); }};

private:
    std::function<void(float)> onFrame;
};

// Every line of the text fits the width of its rectangle, and the lines its height.
inline void ExpectInside(const engine::Text& text, const std::string& what) {
    const engine::Rect box = text.rectTransform()->rect();
    for (const engine::TextLine& line : text.Lines(box.width))
        EXPECT_LE(line.width, box.width) << what << ": \"" << text.text << "\"";
    EXPECT_LE(text.preferredHeight(), box.height) << what << ": \"" << text.text << "\"";
}

} // namespace network::test
