// The login's voice download against the local game server: a fresh install fetches the voice
// bundles the server serves and hands every clip to the sound system before play, and a hero then
// speaks from them on the unit details' voice page; the next start finds them in place.
#include "TestServer.h"
#include "network/GameWorld.h"

#include "VestaPatch/PatchSystem.h"
#include "VestaPatch/VestaLoader.h"
#include "VestaPatch/VestaPatcher.h"
#include "VestaPatch/VestaPool.h"
#include "common/SaveXML.h"
#include "common/UserData.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "login/VoicePatchBinding.h"
#include "network/NetWorkManager.h"
#include "popups/unit/CharacterInfoPopup.h"
#include "scenes/PartyScreens.h"
#include "scenes/UiKit.h"
#include "ui/ShippedGame.h"
#include "ui/SoundSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace gameserver::test::gameserver_VoiceDownloadTest {
namespace {

using engine::GameObject;
using network::test::GameWorld;
namespace patch = Orin::VestaPatch;

// Five variants of each of the eight voice kinds of each of the 12 heroes.
constexpr std::size_t HeroVoices = 480;
constexpr const char* PatchEvents[] = {"Login_Patch_Start",       "Login_AutoPatch",           "Login_Download_Start",
                                       "Login_Download_Complete", "Login_Patch_Apply_Start",   "Login_LoadSound_Start",
                                       "Login_LoadSound_Finish",  "Login_Patch_Apply_Complete"};

// What one start of the app showed and did while its login downloaded the voices.
struct Observed {
    std::vector<float> downloadFills;
    int mostRegistrationsInAFrame = 0;
    int mostClipLoadsAtOnce = 0;
    bool playShownEarly = false;
    // The stage reached its end, and the play button showed then.
    bool ended = false;
    bool playShown = false;
};

class VoiceDownloadTest : public ::testing::Test {
protected:
    VoiceDownloadTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "device-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        device = pattern;
        server.ServeVoicePatch();
    }
    ~VoiceDownloadTest() override {
        game.reset();
        NewProcess();
        std::error_code ignored;
        std::filesystem::remove_all(device, ignored);
    }

    // The patch package's process-wide state as a new process has it.
    static void NewProcess() {
        patch::VestaPool::Shutdown();
        patch::VestaLoader::Shutdown();
        patch::VestaPatcher::Shutdown();
        patch::VestaPatcher::SetAnalytics(nullptr);
    }

    // A start of the app on the device: the services started with the remote switch on, then the
    // login scene against the server, stepped until the voice download has ended.
    Observed StartAndLogIn(const std::string& picturePrefix = {}) {
        game.reset();
        NewProcess();
        // The client takes its addresses from the settings when it is made.
        NetWorkManager::Settings().SetBaseUrl(server.server().BaseUrl());
        NetWorkManager::Instance().Clear();
        game = std::make_unique<GameWorld>([](float) { std::this_thread::sleep_for(std::chrono::microseconds(300)); });
        engine::Application::SetPersistentDataPath(device.string());
        engine::Prefs::UseFile(device / "prefs.json");
        VoicePatchBinding::Install();
        game->scope.service->SetRemoteValues({{"ShouldDownSound", "true"}});
        game->LoadShippedWords();
        game->PlaceServices(true);
        EXPECT_TRUE(game->StepUntil([] { return FirebaseManager::Constant().ShouldDownSound->AsBool(); }, 3000))
            << "the remote configuration arrives before the login";

        game->Load("LoginScene");
        const engine::Ref<patch::PatchSystem> stage(engine::FindObjectOfType<patch::PatchSystem>());
        EXPECT_TRUE(stage) << "the voice stage is placed into the login";
        const engine::Ref<GameObject> play = stage ? stage->playBtn : engine::Ref<GameObject>();
        Observed seen;
        if (!stage || !play) return seen;
        std::size_t registered = SoundSystem::Instance().inGamevoiceSound.size();
        bool downloadShot = false, applyShot = false;
        game->StepUntil(
            [&] {
                // A new guest's login presses play by itself and leaves the scene.
                if (!stage) return true;
                if (!stage->isLoad && (seen.downloadFills.empty() || seen.downloadFills.back() != Fill()))
                    seen.downloadFills.push_back(Fill());
                const std::size_t now = SoundSystem::Instance().inGamevoiceSound.size();
                seen.mostRegistrationsInAFrame =
                    std::max(seen.mostRegistrationsInAFrame, static_cast<int>(now - registered));
                registered = now;
                seen.mostClipLoadsAtOnce = std::max(seen.mostClipLoadsAtOnce, ClipLoadsRunning());
                const bool end = stage->patchState == patch::PatchState::End;
                seen.playShownEarly |= play && play->activeSelf() && !end;
                if (!picturePrefix.empty() && !downloadShot && stage->patchState == patch::PatchState::Donwload &&
                    Fill() > 0.3f && Fill() < 0.8f) {
                    game->Picture(picturePrefix + "_download");
                    network::test::ExpectInside(*stage->patchText, "the progress text");
                    downloadShot = true;
                }
                if (!picturePrefix.empty() && !applyShot && now >= HeroVoices / 2) {
                    game->Picture(picturePrefix + "_apply");
                    network::test::ExpectInside(*stage->patchText, "the apply text");
                    applyShot = true;
                }
                if (!end) return false;
                seen.ended = true;
                seen.playShown = play && play->activeSelf();
                if (!picturePrefix.empty()) game->Picture(picturePrefix + "_done");
                return true;
            },
            6000);
        EXPECT_TRUE(seen.ended) << "the voice download ends";
        EXPECT_TRUE(seen.playShown) << "with the play button shown";
        return seen;
    }

    // The unit details of a hero on a canvas of their own, on its voice page: the first voice
    // button plays one of the hero's idle lines, a clip of the downloaded bundles, on the voice
    // channel.
    void ExpectAHeroSpeaksOnTheVoicePage(int hero) {
        // The login has pressed play by itself and left for a stand-in scene: the details go there
        // once the scene changes have ended (no overlay for two seconds).
        int calm = 0;
        ASSERT_TRUE(game->StepUntil(
            [&] {
                calm = engine::SceneManager::sceneCount() == 1 ? calm + 1 : 0;
                return calm >= 120;
            },
            1800));
        engine::GameObject::Create("SaveXML")->AddComponent<SaveXML>();
        game->Step(13);
        ui::test::FillSpriteZip();
        engine::GameObject* canvas = UiKit::Canvas("DetailsCanvas", 10);
        auto* details = BuildCharacterInfoPopup(canvas->transform())->GetComponent<CharacterInfoPopup>();
        details->Open(UserData::Instance().heroList[static_cast<std::size_t>(hero)], false);
        game->Step();
        details->toggles[CharacterInfoPopup::SoundTab]->SetIsOn(true);
        game->Step();
        auto& audio = static_cast<engine::RecordingAudioBackend&>(engine::AudioSystem::Current().backend());
        audio.Clear();
        game->finger.Click("VoiceBtn0");
        game->Step();
        std::vector<std::string> started;
        for (const engine::RecordingAudioBackend::Call& call : audio.calls())
            if (call.kind == engine::RecordingAudioBackend::Kind::Start) started.push_back(call.clip);
        ASSERT_EQ(started.size(), 1u) << "one voice plays";
        const std::string prefix = engine::Format("kr_hero{0:D2}01", hero);
        EXPECT_EQ(started[0].substr(0, prefix.size()), prefix) << started[0] << ": an idle line of the hero";
        const auto clip = SoundSystem::Instance().inGamevoiceSound.find(started[0]);
        ASSERT_NE(clip, SoundSystem::Instance().inGamevoiceSound.end()) << started[0] << " is registered";
        ASSERT_NE(clip->second->data, nullptr) << "the clip comes from its bundle";
        EXPECT_EQ(clip->second->data->substr(0, 4), "OggS");
        EXPECT_GT(clip->second->length, 0.2f) << "a spoken line";
        EXPECT_EQ(audio.Playing(started[0]), 1) << "on the voice channel";
    }

    static float Fill() {
        const GameObject* bar = GameObject::Find("PatchBar");
        return bar ? bar->GetComponent<engine::Image>()->fillAmount() : -1.0f;
    }
    static int ClipLoadsRunning() {
        int running = 0;
        for (const auto& [name, entry] : patch::VestaLoader::AssetNameCaches())
            running += entry->AssetState == patch::AssetCache::State::Loading &&
                       name.find("/ingamevoice/") != std::string::npos;
        return running;
    }
    // The patch package's events, in order, each checked for its session time.
    std::vector<std::string> PatchEventsSent() const {
        std::vector<std::string> sent;
        for (const std::string& name : game->Events())
            if (std::find(std::begin(PatchEvents), std::end(PatchEvents), name) != std::end(PatchEvents)) {
                sent.push_back(name);
                EXPECT_TRUE(game->EventData(name)->Contains("sessionTime")) << name;
            }
        return sent;
    }

    TestServer server;
    std::filesystem::path device;
    std::unique_ptr<GameWorld> game;
};

TEST_F(VoiceDownloadTest, AFreshInstallDownloadsTheVoicesAtItsFirstLoginAndTheNextStartFindsThemInPlace) {
    const Observed first = StartAndLogIn("Login_Voice");
    ASSERT_GE(first.downloadFills.size(), 3u) << "the bar moves through the download";
    EXPECT_FLOAT_EQ(first.downloadFills.front(), 0.0f);
    EXPECT_FLOAT_EQ(first.downloadFills.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(first.downloadFills.begin(), first.downloadFills.end()));
    EXPECT_EQ(patch::VestaPatcher::PatchReport()->MaxFileCount, 483) << "480 clips, 2 voice lists and the manifest";

    const SoundSystem& sound = SoundSystem::Instance();
    EXPECT_EQ(sound.inGamevoiceSound.size(), HeroVoices);
    EXPECT_TRUE(sound.inGamevoiceSound.contains("kr_hero00020"));
    EXPECT_TRUE(sound.inGamevoiceSound.contains("kr_hero11024"));
    EXPECT_TRUE(sound.inGamevoiceSound.contains("kr_hero07034"));
    EXPECT_TRUE(sound.inGamevoiceSound.contains("kr_hero05010"));
    EXPECT_TRUE(sound.inGamevoiceSound.contains("kr_hero09084"));
    EXPECT_TRUE(sound.eventvoiceSound.empty()) << "no story voices ship yet";
    EXPECT_LE(first.mostRegistrationsInAFrame, patch::PatchSystem::MaxRegistrationsPerFrame);
    EXPECT_LE(first.mostClipLoadsAtOnce, patch::PatchSystem::MaxConcurrentLoads);
    EXPECT_GE(first.mostClipLoadsAtOnce, 2);
    EXPECT_FALSE(first.playShownEarly) << "play shows only when every clip is in";
    std::vector<std::string> sent = PatchEventsSent();
    // The clip loading may begin (and wait for the patch's end) before the round's last event.
    if (sent.size() == 7 && sent[3] == "Login_LoadSound_Start") std::swap(sent[3], sent[4]);
    EXPECT_EQ(sent, (std::vector<std::string>{"Login_Patch_Start", "Login_AutoPatch", "Login_Download_Start",
                                              "Login_Download_Complete", "Login_LoadSound_Start",
                                              "Login_LoadSound_Finish", "Login_Patch_Apply_Complete"}));
    EXPECT_EQ(game->EventData("Login_Download_Complete")->Find("pathResult")->AsText(), "Success");
    EXPECT_TRUE(std::filesystem::is_regular_file(device / "AssetBundles" / "ClientData"));
    ExpectAHeroSpeaksOnTheVoicePage(4);

    const Observed second = StartAndLogIn();
    const std::shared_ptr<patch::PatchReport> report = patch::VestaPatcher::PatchReport();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Result, patch::PatchResult::Success);
    EXPECT_EQ(report->TotalSize, 0) << "nothing to download";
    EXPECT_EQ(PatchEventsSent(), (std::vector<std::string>{"Login_Patch_Start", "Login_AutoPatch",
                                                           "Login_Patch_Apply_Start", "Login_LoadSound_Start",
                                                           "Login_LoadSound_Finish", "Login_Patch_Apply_Complete"}));
    EXPECT_EQ(SoundSystem::Instance().inGamevoiceSound.size(), HeroVoices) << "loaded from the stored bundles";
    EXPECT_LE(second.mostRegistrationsInAFrame, patch::PatchSystem::MaxRegistrationsPerFrame);
}

} // namespace
} // namespace gameserver::test::gameserver_VoiceDownloadTest
