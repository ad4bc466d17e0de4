// The login's voice download against the local game server: a fresh install fetches the voice
// bundles the server serves and hands every clip to the sound system before play; the next start
// finds them in place.
#include "TestServer.h"
#include "network/GameWorld.h"

#include "VestaPatch/PatchSystem.h"
#include "VestaPatch/VestaLoader.h"
#include "VestaPatch/VestaPatcher.h"
#include "VestaPatch/VestaPool.h"
#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "network/NetWorkManager.h"
#include "network/VoicePatchBinding.h"
#include "ui/SoundSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace gameserver::test {
namespace {

using engine::GameObject;
using network::test::GameWorld;
namespace patch = Orin::VestaPatch;

// Five variants of each hero's party-entry and level-up voices.
constexpr std::size_t HeroVoices = 120;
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
    EXPECT_EQ(patch::VestaPatcher::PatchReport()->MaxFileCount, 123) << "120 clips, 2 voice lists and the manifest";

    const SoundSystem& sound = SoundSystem::Instance();
    EXPECT_EQ(sound.inGamevoiceSound.size(), HeroVoices);
    EXPECT_TRUE(sound.inGamevoiceSound.contains("kr_hero00020"));
    EXPECT_TRUE(sound.inGamevoiceSound.contains("kr_hero11024"));
    EXPECT_TRUE(sound.inGamevoiceSound.contains("kr_hero07034"));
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
} // namespace gameserver::test
