/*
 * Runs the login's voice stage against a loopback patch server, one world step at a time, and
 * checks what it shows, registers, logs and reports. Voices builds the two voice lists and their
 * clips, a helper such as Publish or PatchWith deploys them, and Place builds the stage. The tests
 * then step until Ended, reading the bar, the text and the play button as the player would see
 * them. Clips arrive in RecordingVoices and events in the recording analytics, both shared with
 * the code under test. The last two tests need no fixture: they check the progress text and the
 * voice list reader directly.
 */
#include "PatchFixture.h"

#include "VestaPatch/PatchSystem.h"
#include "VestaPatch/VestaLoader.h"
#include "VestaPatch/VestaPatcher.h"
#include "VestaPatch/VoiceList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/SampleFiles.h"

#include <gtest/gtest.h>

#include <chrono>

namespace VestaPatch_PatchSystemTest {

using namespace Orin::VestaPatch;
using engine::GameObject;
using engine::LogType;
using engine::test::LoopbackHttpServer;

namespace {

// Every clip handed over, with its set and the frame it came in.
class RecordingVoices : public IVoiceRegistry {
public:
    struct Registration {
        int set;
        std::string name;
        int frame;
    };
    // Set 0 is the event voices and set 1 the in-game voices, the same numbers that VoiceListPath,
    // VoiceClipPath and QueueRegistration take.
    void SetEventVoice(std::shared_ptr<engine::AudioClip> clip) override { Add(0, *clip); }
    void SetInGameVoice(std::shared_ptr<engine::AudioClip> clip) override { Add(1, *clip); }
    // Counts the registrations stamped with this frame number, which is how the tests check the
    // limit per frame.
    int InFrame(int frame) const {
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const auto& r) { return r.frame == frame; }));
    }
    std::vector<Registration> all;

private:
    // Keeps only the clip's name and stamps the frame at the moment of the call, so the record
    // does not hold the clip alive.
    void Add(int set, const engine::AudioClip& clip) { all.push_back({set, clip.name, engine::Time::frameCount()}); }
};

// Pads the number to two digits, so Clip(2) is "kr_hero02020" and Clip(12) is "kr_hero12020".
std::string Clip(int i) {
    return "kr_hero" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "020";
}

// The voice lists and clips: `story` story voices and `battle` battle voices.
std::map<std::string, std::string> Voices(int story, int battle) {
    std::map<std::string, std::string> assets;
    const int counts[] = {story, battle};
    for (int set = 0; set < 2; ++set) {
        std::string list = "{\"list\": [";
        for (int i = 0; i < counts[set]; ++i) {
            // Story names get a prefix, as in "kr_1000kr_hero00020", so the two sets share no clip
            // name even where their numbers overlap.
            const std::string name = (set == 0 ? "kr_1000" : "") + Clip(i);
            // The separator goes before each entry but the first, which keeps the JSON valid for
            // one entry as well as for many.
            list += (i ? ", \"" : "\"") + name + "\"";
            assets[PatchSystem::VoiceClipPath(set, name) + ".wav"] = engine::test::SampleFiles::Wav(100 + i);
        }
        // Written even when the count is 0: the list is then {"list": []}, which reads as empty
        // rather than missing.
        assets[PatchSystem::VoiceListPath(set) + ".json"] = list + "]}";
    }
    return assets;
}

class PatchSystemTest : public test::PatchFixture {
protected:
    // The member initialisers have run before this body, so analytics already points at the
    // recorder, and it is in place before a test starts a patch.
    PatchSystemTest() { VestaPatcher::SetAnalytics(analytics); }

    // The login's view and the stage wired to it, as the scene builds them.
    PatchSystem* Place(bool downloadOn = true) {
        GameObject* holder = GameObject::Create("PatchSystem");
        // Kept inactive while the parts are wired, so that the stage does not start with its
        // fields unset.
        holder->SetActive(false);
        text = GameObject::Create("PatchText", holder->transform())->AddComponent<engine::Text>();
        // The bar sits in a frame of its own, and hiding the bar means hiding this frame; BarShown
        // therefore asks the parent.
        GameObject* frame = GameObject::Create("PatchBarFrame", holder->transform());
        bar = GameObject::Create("PatchBar", frame->transform())->AddComponent<engine::Image>();
        bar->SetFillAmount(0.0f);
        // Created outside the holder: the stage ends by deactivating the holder, and the play
        // button has to stay visible after that.
        play = GameObject::Create("PlayBtnRoot");
        play->SetActive(false);
        stage = holder->AddComponent<PatchSystem>();
        stage->patchText = text.get();
        stage->patchBar = bar.get();
        stage->playBtn = play.get();
        stage->remoteConfig = std::make_shared<test::RemoteSwitch>(downloadOn);
        stage->voices = voices;
        // Activation comes last because the stage acts on it at once: with the download off it has
        // already ended when Place returns, without a single step.
        holder->SetActive(true);
        return stage.get();
    }
    // Publishes the assets (each bundle answering after `delayMs`) and starts the automatic patch.
    void Publish(const std::map<std::string, std::string>& assets, int delayMs = 0) {
        BuildVersion(1, assets);
        Serve(delayMs);
        StartPatch();
    }
    void StartPatch() {
        VestaPatchData settings = FastSettings();
        // With this set, InitPatcher alone sets the patch going; no test calls for a patch by hand
        // after it.
        settings.patchAutoPatch = true;
        InitPatcher(*PackageSettings(settings));
    }
    // The stage is over when it is gone or its object is switched off. This is also true before
    // Place, when stage is still empty, so a wait on it must come after Place.
    bool Ended() const { return !stage || !stage->gameObject()->activeSelf(); }
    bool PlayShown() const { return play->activeSelf(); }
    bool BarShown() const { return bar->transform()->parent()->gameObject()->activeSelf(); }
    // Clip loads under way at this moment.
    static int ClipLoadsRunning() {
        int running = 0;
        // The voice lists are loaded through the same cache under ".../json/...", so they are left
        // out to count clips alone. The names compared are bundle names, which are lower case.
        for (const auto& [name, entry] : VestaLoader::AssetNameCaches())
            running += entry->AssetState == AssetCache::State::Loading && name.find("/json/") == std::string::npos;
        return running;
    }

    // Shared with VestaPatcher, so the test reads the same list of events that the patcher and the
    // stage write to.
    std::shared_ptr<test::RecordingAnalytics> analytics = std::make_shared<test::RecordingAnalytics>();
    std::shared_ptr<RecordingVoices> voices = std::make_shared<RecordingVoices>();
    engine::Ref<PatchSystem> stage;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> bar;
    engine::Ref<GameObject> play;
};

} // namespace

TEST_F(PatchSystemTest, TwentyFiveClipsLoadedTogetherRegisterTenTenAndFiveOverThreeFrames) {
    Place();
    for (int i = 0; i < 25; ++i) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = Clip(i);
        // Clips go straight into the queue with no patch running. The last two arguments are the
        // clip's place and the total, which the text later shows as "25 / 25".
        stage->QueueRegistration(clip, 1, i + 1, 25);
    }
    // Queueing registers nothing by itself; the first batch comes with the next step, hence the +
    // 1.
    const int first = engine::Time::frameCount() + 1;
    // Three steps are enough for 10 + 10 + 5. The fourth shows that nothing is registered a second
    // time, as the total must still be 25.
    world.Step(4);
    EXPECT_EQ(voices->InFrame(first), 10);
    EXPECT_EQ(voices->InFrame(first + 1), 10);
    EXPECT_EQ(voices->InFrame(first + 2), 5);
    EXPECT_EQ(voices->all.size(), 25u);
    EXPECT_EQ(text->text, "Apply ... 25 / 25");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(PatchSystemTest, WithTheDownloadSwitchedOffThePlayButtonShowsAtOnce) {
    Place(false);
    // No step has run since Place, so these checks hold for the activation itself.
    EXPECT_EQ(text->text, "Loading");
    EXPECT_TRUE(PlayShown());
    EXPECT_FALSE(BarShown());
    EXPECT_TRUE(Ended());
    EXPECT_EQ(log.Count(LogType::Log, "ShouldDownSound = false, PatchSystem disable"), 1);
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(PatchSystemTest, ADownloadFillsTheBarThenEveryClipIsRegisteredBeforePlayShows) {
    Place();
    // The delay keeps the bundles from arriving all at once, so that the steps can catch the bar
    // and the text part way.
    Publish(Voices(3, 28), 15);
    std::vector<float> fills;
    bool progressShown = false;
    int mostRegistrations = 0, mostLoads = 0;
    ASSERT_TRUE(Step([&] {
        // Only the download's fill is collected: once isLoad is set, the same bar counts clips
        // from the start again. A value equal to the last one is dropped, so the list holds just
        // the changes.
        if (!stage->isLoad && (fills.empty() || fills.back() != bar->fillAmount())) fills.push_back(bar->fillAmount());
        progressShown |= text->text.find(" / 34\n") != std::string::npos;
        mostRegistrations = std::max(mostRegistrations, voices->InFrame(engine::Time::frameCount()));
        mostLoads = std::max(mostLoads, ClipLoadsRunning());
        // Compared in each step and in both directions: play must neither show before the End
        // state nor be missing once it is reached.
        EXPECT_EQ(PlayShown(), stage->patchState == PatchState::End) << "play shows when the clips are in";
        return Ended();
    }));
    ASSERT_FALSE(fills.empty());
    EXPECT_FLOAT_EQ(fills.front(), 0.0f);
    EXPECT_FLOAT_EQ(fills.back(), 1.0f);
    // Sorted means the bar never moved backwards during the download.
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_TRUE(progressShown) << "34 bundles: 31 clips, 2 lists and the manifest";

    ASSERT_EQ(voices->all.size(), 31u);
    EXPECT_EQ(std::count_if(voices->all.begin(), voices->all.end(), [](const auto& r) { return r.set == 0; }), 3);
    // Both peaks were sampled over the whole run, so one step above a limit would show up here.
    EXPECT_LE(mostRegistrations, PatchSystem::MaxRegistrationsPerFrame);
    EXPECT_LE(mostLoads, PatchSystem::MaxConcurrentLoads);
    EXPECT_GE(mostLoads, 2) << "the loads overlap";
    EXPECT_TRUE(PlayShown());
    EXPECT_FALSE(BarShown());
    EXPECT_FALSE(text->gameObject()->activeSelf());
    EXPECT_EQ(log.Count(LogType::Log, "✅ CompleteSound"), 1);
    // The clip loading may start (and wait for the patch's end) before the round has saved its
    // records and sent its last event.
    std::vector<std::string> names = analytics->Names();
    // The first and last events are fixed, so they are checked before the sort below loses the
    // order.
    EXPECT_EQ(names.front(), "Login_Patch_Start");
    EXPECT_EQ(names.back(), "Login_Patch_Apply_Complete");
    // Sorted because the events in between may come in more than one order; the comparison then
    // checks that each came exactly once.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Login_AutoPatch", "Login_Download_Complete", "Login_Download_Start",
                                               "Login_LoadSound_Finish", "Login_LoadSound_Start",
                                               "Login_Patch_Apply_Complete", "Login_Patch_Start"}))
        << "a finished download moves on without Login_Patch_Apply_Start";
    EXPECT_EQ(analytics->events.front(), "Login_Patch_Start sessionTime=42");
}

TEST_F(PatchSystemTest, WithNothingToFetchTheFirstFrameThatSeesTheReportMovesToApply) {
    // A full first round, run without the stage, leaves the bundles in the persistent copy for the
    // second start to find.
    PatchWith(Voices(1, 2));
    // The next start of the app: the persistent copy is current.
    VestaPatcher::Shutdown();
    // Both are shut down so that the second start begins without the first one's report or cached
    // entries.
    VestaLoader::Shutdown();
    // The first round sent events of its own, which would otherwise be mixed into the exact list
    // checked below.
    analytics->events.clear();
    Place();
    StartPatch();
    ASSERT_TRUE(Step([] { return VestaPatcher::PatchReport() != nullptr; }));
    // A total of 0 is what sends the stage past the download: the persistent copy already holds
    // everything.
    EXPECT_EQ(VestaPatcher::PatchReport()->TotalSize, 0);
    // The report exists, but the stage has not acted on it yet; exactly one more step must make it
    // do so.
    EXPECT_EQ(stage->patchState, PatchState::Donwload);
    world.Step(1);
    EXPECT_EQ(stage->patchState, PatchState::Apply);
    EXPECT_EQ(text->text, "Apply...");
    world.Step(1);
    // Here Login_Patch_Apply_Start is sent and the two download events are not, the reverse of a
    // round that fetched something.
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"Login_Patch_Start", "Login_AutoPatch",
                                                            "Login_Patch_Apply_Start", "Login_LoadSound_Start"}));
    ASSERT_TRUE(Step([&] { return Ended(); }));
    EXPECT_EQ(voices->all.size(), 3u);
    EXPECT_TRUE(PlayShown());
}

TEST_F(PatchSystemTest, AFinalPatchFailureEndsTheStageWithPlayShownAndNoVoices) {
    BuildVersion(1, Voices(1, 4));
    // Only the two records get an answer. The collection therefore succeeds and yields a report,
    // and it is the bundle downloads that fail.
    server.Script("/patch/DeployData", {200, {}, *Read(patchFolder / "DeployData")});
    server.Script(ServerPath("PatchData", 1), {200, {}, *Read(patchFolder / Channel / Build / "1" / "PatchData")});
    VestaPatchData settings = FastSettings();
    settings.patchAutoPatch = true;
    settings.patchRetryCount = 2;
    Place();
    InitPatcher(*PackageSettings(settings));
    ASSERT_TRUE(Step([&] { return Ended(); }));
    EXPECT_TRUE(VestaPatcher::IsPatchFailed());
    // Rules out the nothing-to-fetch path: there was something to download, and it did not arrive.
    EXPECT_GT(VestaPatcher::PatchReport()->TotalSize, 0);
    EXPECT_TRUE(PlayShown());
    EXPECT_FALSE(BarShown());
    EXPECT_FALSE(text->gameObject()->activeSelf());
    EXPECT_TRUE(voices->all.empty());
    EXPECT_EQ(log.Count(LogType::Warning,
                        "Voice download failed (Failure_BundleDownloadFailure): the game goes on without voices"),
              1);
}

// A patch server that takes connections and never answers, for every file or for the bundles
// alone, costs each request the stall limit (kept short here) instead of its whole time-out: with
// the retry counts kept, the login's voice stage ends as a final failure with play shown well
// within two minutes.
TEST_F(PatchSystemTest, ASilentPatchServerEndsTheStageAsAFinalFailureWithPlayShown) {
    struct Case {
        const char* what;
        bool recordsAnswer;
        float stallSeconds;
        // The least number of stalled requests the log must show. The 27 is for one bundle alone
        // and several are fetched, so the check below is "at least".
        int requests;
    };
    // 4 collections; or 1 collection and 3 rounds of 3 attempts of 3 requests for each bundle.
    const Case cases[] = {
        {"a silent server", false, 1.0f, 4},
        {"silent bundles", true, 0.2f, 27},
    };
    const PatchData built = BuildVersion(1, Voices(1, 1));
    LoopbackHttpServer::Reply silent;
    silent.behaviour = LoopbackHttpServer::Behaviour::NeverAnswer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ends the previous case's patcher, and the log is cleared with it, so each case counts
        // only its own stalls.
        VestaPatcher::Shutdown();
        log.Clear();
        // Serve comes before the silent replies are scripted for the bundles, so those are the
        // later word; the records keep their normal answers.
        if (c.recordsAnswer) Serve();
        // Silence on DeployData is enough for the first case, since no collection can get past it.
        if (!c.recordsAnswer) server.Script("/patch/DeployData", silent);
        for (const BundleData& bundle : built.Bundles)
            server.Script(ServerPath(*bundle.Name, bundle.Version), silent);
        VestaPatchData settings = FastSettings();
        settings.patchAutoPatch = true;
        // Far above the stall limit, so that only the stall limit can explain a quick end: 4
        // collections of 30 seconds would take 120 seconds, already not below the two minutes
        // allowed, while 4 stalls of 1 second take about 4.
        settings.downloadTimeout = 30;
        settings.downloadStallTimeout = c.stallSeconds;
        Place();
        const auto start = std::chrono::steady_clock::now();
        InitPatcher(*PackageSettings(settings));
        // The wait is for real time to pass on the sockets, so the step limit is set very high.
        ASSERT_TRUE(Step([&] { return Ended(); }, 10'000'000));
        const auto spent = std::chrono::steady_clock::now() - start;
        EXPECT_LT(spent, std::chrono::minutes(2));
        EXPECT_TRUE(VestaPatcher::IsPatchFailed());
        EXPECT_TRUE(PlayShown());
        EXPECT_FALSE(BarShown());
        // The message gives whole milliseconds: 0.2 seconds becomes "200 ms" and 1 second "1000
        // ms".
        const std::string stalled =
            "nothing received for " + std::to_string(static_cast<int>(c.stallSeconds * 1000)) + " ms";
        // A stall may be logged as an error or as a warning, so the two counts are added.
        EXPECT_GE(log.Count(LogType::Error, stalled) + log.Count(LogType::Warning, stalled), c.requests);
    }
}

TEST_F(PatchSystemTest, AnUnreadableVoiceListStillEndsTheStageWithPlayShown) {
    std::map<std::string, std::string> assets = Voices(2, 2);
    // The closing brace is missing, so the text is not JSON at all. A 3 inside a well-formed list
    // would only be left out with a warning.
    assets[PatchSystem::VoiceListPath(0) + ".json"] = "{\"list\": [3]";
    PatchWith(assets);
    Place();
    ASSERT_TRUE(Step([&] { return Ended(); }));
    EXPECT_TRUE(PlayShown());
    // The in-game list is good, yet its clips are not registered either: one unreadable list gives
    // up both sets.
    EXPECT_TRUE(voices->all.empty()) << "no clip load starts";
    EXPECT_EQ(log.Count(LogType::Error, "[SoundLoad] the voice list 'Assets/Patch_Bundle/Sound/Json/EventVoice' "
                                        "cannot be read; the game goes on without voices"),
              1);
    EXPECT_FALSE(log.Contains("✅ CompleteSound"));
    const std::vector<std::string> names = analytics->Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Login_LoadSound_Finish"), 0);
}

TEST_F(PatchSystemTest, AVoiceListPastItsCapIsRefusedWithItsSizeAndTheStageEnds) {
    BuildVersion(1, Voices(3, 1));
    Serve();
    VestaPatchData settings = FastSettings();
    settings.patchAutoPatch = true;
    // Chosen between the two lists: three story names make 10 + 3 * 21 + 2 * 2 + 2 = 79 bytes,
    // over the cap, while the single battle name makes 10 + 14 + 2 = 26.
    settings.voiceListMaxBytes = 64;
    InitPatcher(*PackageSettings(settings));
    // The patch is finished before the stage exists, so the stage starts on a completed patch.
    ASSERT_TRUE(Step([] { return VestaPatcher::IsPatched(); }));
    Place();
    ASSERT_TRUE(Step([&] { return Ended(); }));
    EXPECT_TRUE(PlayShown());
    EXPECT_TRUE(voices->all.empty()) << "no clip load starts";
    // The line is checked in two halves, around the size it reports.
    EXPECT_EQ(
        log.Count(LogType::Error, "[SoundLoad] the voice list 'Assets/Patch_Bundle/Sound/Json/EventVoice' holds "), 1);
    EXPECT_EQ(log.Count(LogType::Error, "bytes, more than the 64 allowed; the game goes on without voices"), 1);
}

TEST_F(PatchSystemTest, AClipThatFailsToLoadIsSkippedAndTheStageCompletes) {
    PatchWith(Voices(0, 4));
    // Removed after the patch has succeeded, so the manifest still names the bundle and only the
    // load of this one clip fails.
    std::filesystem::remove(PersistentBundle("assets/patch_bundle/sound/ingamevoice/" + Clip(2)));
    Place();
    ASSERT_TRUE(Step([&] { return Ended(); }));
    EXPECT_EQ(voices->all.size(), 3u);
    // Three of four clips came in, 3 / 4 = 0.75; a skipped clip does not advance the bar.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.75f) << "the bar ends below full";
    EXPECT_EQ(log.Count(LogType::Warning,
                        "[SoundLoad] Exception on: Assets/Patch_Bundle/Sound/InGameVoice/" + Clip(2) + " - "),
              1);
    EXPECT_TRUE(PlayShown());
}

TEST_F(PatchSystemTest, EmptyVoiceListsCompleteOnceBothAreRead) {
    PatchWith(Voices(0, 0));
    Place();
    // With no clip there is no last registration to end the stage, so reading both lists must do
    // it, within 20 steps.
    ASSERT_TRUE(Step([&] { return Ended(); }, 20));
    EXPECT_TRUE(PlayShown());
    // Once for the stage, not once for each list.
    EXPECT_EQ(log.Count(LogType::Log, "✅ CompleteSound"), 1);
}

TEST(PatchSystemProgress, TheTextShowsFilesAndMegabytesAndItsDotsRunOverThirtyOneSteps) {
    // The sizes are in bytes and a megabyte is 1024 * 1024: 1572864 bytes print as "1.50MB". The
    // last two numbers are the files done and the files in all.
    const PatchReport::Progress progress{3 * 1024 * 1024 / 2, 4 * 1024 * 1024, 3, 10};
    EXPECT_EQ(PatchSystem::ProgressText(progress, 0), "3 / 10\n1.50MB / 4.00MB.");
    std::string dots;
    for (int step = 0; step <= 30; ++step) {
        const std::string text = PatchSystem::ProgressText(progress, step);
        // Counts the dots at the very end of the text; the decimal points in the sizes come before
        // other characters and do not count.
        dots += std::to_string(text.size() - text.find_last_not_of('.') - 1);
    }
    // One digit for each step: steps 0 to 9 show one dot, 10 to 20 two and 21 to 30 three.
    EXPECT_EQ(dots, "1111111111"
                    "22222222222"
                    "3333333333");
}

TEST(VoiceList, ReadsTheClipNamesAndLeavesOutEntriesThatNameNone) {
    struct Case {
        const char* text;
        // No value means the whole text is refused, which differs from an empty list that was read
        // well.
        std::optional<std::vector<std::string>> clips;
        int warnings;
    };
    // A bad entry costs one warning and is left out, so 3, "" and null make three. A bad shape or
    // broken JSON costs a single warning and the whole list.
    const Case cases[] = {
        {R"({"list": ["kr_hero00020", "kr_hero00021"]})", std::vector<std::string>{"kr_hero00020", "kr_hero00021"}, 0},
        {R"({"list": []})", std::vector<std::string>{}, 0},
        {R"({"list": ["kr_hero00020", 3, "", null]})", std::vector<std::string>{"kr_hero00020"}, 3},
        {R"({"list": "kr_hero00020"})", std::nullopt, 1},
        {R"(["kr_hero00020"])", std::nullopt, 1},
        {R"({"list": ["kr_hero00020")", std::nullopt, 1},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the warnings of one do not add to the next.
        engine::LogCapture log;
        const std::optional<VoiceList> read = VoiceList::FromJson(c.text, "InGameVoice");
        EXPECT_EQ(read.has_value(), c.clips.has_value()) << c.text;
        // Both are asked for, so a mismatch is reported by the check above without reading an
        // empty optional.
        if (read && c.clips) {
            EXPECT_EQ(read->list, *c.clips) << c.text;
        }
        EXPECT_EQ(log.Count(LogType::Warning, "Voice list 'InGameVoice': "), c.warnings) << c.text;
    }
}

} // namespace VestaPatch_PatchSystemTest
