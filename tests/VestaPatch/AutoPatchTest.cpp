/*
 * The automatic patch is run from initialisation to its final report, and the outcome is checked
 * from several sides: the report, the analytics events, the log, the requests received and two
 * kinds of waiter. Run starts the patch with both a routine and a task waiting on it, then steps
 * frames until the report is final. Tests set up the published files, stored records or scripted
 * failures before calling it, since the patch starts contacting the server from there. The last
 * test skips Run to look at initialisation alone.
 */
#include "PatchFixture.h"

#include "VestaPatch/RecordFile.h"
#include "VestaPatch/VestaPatchUtility.h"
#include "VestaPatch/VestaPatcher.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace VestaPatch_AutoPatchTest {

using namespace Orin::VestaPatch;
using engine::LogType;
using Orin::VestaPatch::test::RecordingAnalytics;
using Reply = engine::test::LoopbackHttpServer::Reply;

namespace {

// The indexes aren't padded here, so the bundle for index 3 is named assets/voice/line3, the form
// used for lookups and server paths below.
std::map<std::string, std::string> Lines(int count) {
    std::map<std::string, std::string> assets;
    for (int i = 0; i < count; ++i)
        assets["Assets/Voice/Line" + std::to_string(i) + ".txt"] = "line " + std::to_string(i);
    return assets;
}

// A routine waiting for the patch, as the asset loader's loads do.
class PatchWaiter : public engine::Component {
public:
    // Empty until the wait ends, so a routine that never resumed can be told from one that resumed
    // with false.
    std::optional<bool> patched;
    engine::Routine Wait() { patched = co_await VestaPatcher::WaitForPatchFinish{}; }
};

class AutoPatchTest : public test::PatchFixture {
protected:
    // The analytics receiver is set before Run initialises the patcher, so that the first event is
    // recorded too.
    AutoPatchTest() {
        VestaPatcher::SetAnalytics(analytics);
        waiter = engine::GameObject::Create("Loader")->AddComponent<PatchWaiter>();
    }
    // Starts the automatic patch with a routine and a task waiting for it; runs until it is final.
    void Run() {
        // An ASSERT that fails in here leaves only this function; the calling test goes on with
        // its own checks.
        VestaPatchData settings = FastSettings();
        settings.patchAutoPatch = true;
        InitPatcher(settings);
        waiter->StartCoroutine(waiter->Wait());
        waitingTask = VestaPatcher::WaitForPatchFinishAsync();
        // The report is tested for null first because none exists until the patcher has made one.
        ASSERT_TRUE(Step([] { return VestaPatcher::PatchReport() && VestaPatcher::PatchReport()->IsFinal; }));
        // Two more frames let the waiting routine and task resume after the report turns final;
        // checking at once could find them still suspended.
        world.Step(2);
    }
    void PublishBroken(const char* deploy) { server.Script("/patch/DeployData", {200, {}, deploy}); }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    PatchWaiter* waiter = nullptr;
    std::optional<engine::Task<bool>> waitingTask;
};

} // namespace

TEST_F(AutoPatchTest, ASuccessfulPatchIsFinalSendsItsEventsAndEndsEveryWait) {
    BuildVersion(1, Lines(3));
    Serve();
    Run();
    EXPECT_TRUE(VestaPatcher::IsPatched());
    EXPECT_FALSE(VestaPatcher::IsPatchFailed());
    EXPECT_EQ(analytics->events,
              (std::vector<std::string>{"Login_AutoPatch sessionTime=42", "Login_Download_Start sessionTime=42",
                                        "Login_Download_Complete sessionTime=42 pathResult=Success"}));
    EXPECT_EQ(waiter->patched, true);
    ASSERT_TRUE(waitingTask->IsCompleted());
    EXPECT_TRUE(waitingTask->Result());
    EXPECT_TRUE(log.Contains("총 다운로드 용량: "));
}

// Nothing is published, so every collection stops at the deploy data and costs one request: 1 + 3
// retries = 4. The retry delay is measured in engine time, which the stepped frames advance. Only
// the first event is sent, since no download begins.
TEST_F(AutoPatchTest, AServerThatKeepsFailingEndsAfterTheRetryBudgetAsAFinalFailure) {
    const float start = engine::Time::time();
    Run();
    auto report = VestaPatcher::PatchReport();
    EXPECT_EQ(report->Result, PatchResult::Failure_NotFoundDeployData);
    EXPECT_TRUE(report->IsFinal);
    EXPECT_TRUE(VestaPatcher::IsPatchFailed());
    EXPECT_EQ(server.Requests().size(), 4u) << "the first collection and three retries";
    EXPECT_EQ(log.Count(LogType::Warning, "Collect 실패, 1초 후 재시도"), 3);
    EXPECT_GE(engine::Time::time() - start, 3.0f) << "three waits of one second of frame time";
    EXPECT_EQ(analytics->events, std::vector<std::string>{"Login_AutoPatch sessionTime=42"});
    EXPECT_EQ(waiter->patched, false) << "the wait ends with the failure";
    ASSERT_TRUE(waitingTask->IsCompleted());
    EXPECT_FALSE(waitingTask->Result());
}

// The stored record names build b0 while the channel offers another build. Retrying can't change
// that, so the result is final after one collection and the retry budget stays unused.
TEST_F(AutoPatchTest, AnOutOfDateBuildIsFinalAtOnce) {
    BuildVersion(1, Lines(1));
    Serve();
    PatchData stored;
    stored.Build = "b0";
    stored.Hash = "old";
    ASSERT_TRUE(ClientData{}.SaveToPersistent());
    ASSERT_TRUE(stored.SaveToPersistent());
    Run();
    EXPECT_EQ(VestaPatcher::PatchReport()->Result, PatchResult::Failure_OutOfDate);
    EXPECT_TRUE(VestaPatcher::IsPatchFailed());
    EXPECT_EQ(server.Requests().size(), 2u) << "one collection: the deploy data and the patch data";
    EXPECT_EQ(analytics->events.size(), 1u) << "no download events";
    EXPECT_EQ(waiter->patched, false);
}

TEST_F(AutoPatchTest, FailedBundlesAreRetriedAloneAndTheLastRoundsFailureIsFinal) {
    const PatchData built = BuildVersion(1, Lines(10));
    Serve();
    // Line 3 fails its first round (3 attempts of 3 requests), then arrives; line 7 never does.
    const BundleData& line3 = *FindBundle(built.Bundles, "assets/voice/line3");
    const BundleData& line7 = *FindBundle(built.Bundles, "assets/voice/line7");
    // Nine replies of 404 use up the whole first round, 3 attempts * 3 requests. The tenth reply,
    // the first request of round two, is the real file, read from the published folder so that it
    // passes the content check.
    std::vector<Reply> flaky(9, Reply{404, {}, ""});
    flaky.push_back({200, {}, *Read(patchFolder / Channel / Build / "1" / "assets/voice/line3")});
    server.ScriptSequence(ServerPath("assets/voice/line3", 1), flaky);
    server.Script(ServerPath("assets/voice/line7", 1), {404, {}, ""});
    Run();

    auto report = VestaPatcher::PatchReport();
    EXPECT_EQ(report->Result, PatchResult::Failure_BundleDownloadFailure);
    EXPECT_TRUE(report->IsFinal);
    EXPECT_EQ(log.Count(LogType::Warning, "다시 시도할 번들 수: 2"), 1) << "after the first round";
    EXPECT_EQ(log.Count(LogType::Warning, "다시 시도할 번들 수: 1"), 2) << "after the second and the third";
    EXPECT_EQ(log.Count(LogType::Warning, "Patch 실패, 1초 후 재시도"), 2) << "three rounds, two waits";
    EXPECT_EQ(log.Count(LogType::Warning, "Patch 최종 실패"), 1);
    EXPECT_EQ(report->MaxFileCount, 1);
    EXPECT_EQ(report->TotalSize, line7.Size);
    EXPECT_EQ(report->PatchedSize, 0);
    EXPECT_EQ(report->PatchBundles.size(), 1u);
    EXPECT_TRUE(report->FailList.empty()) << "emptied for the round that would follow";
    EXPECT_EQ(analytics->events.back(),
              "Login_Download_Complete sessionTime=42 pathResult=Failure_BundleDownloadFailure");
    EXPECT_EQ(report->ClientData->Bundles.size(), 10u) << "line 3 and the rest are stored, line 7 is not";
    EXPECT_EQ(Read(PersistentBundle("assets/voice/line3")),
              Read(patchFolder / Channel / Build / std::to_string(line3.Version) / "assets/voice/line3"));
    EXPECT_FALSE(PatchData::LoadAtPath(VestaPatchUtility::GetPersistentPatchDataPath(), false))
        << "no record is saved unless a round fetched every bundle";
    EXPECT_EQ(waiter->patched, false);
}

TEST_F(AutoPatchTest, InitTakesEffectOnceUntilShutdown) {
    // With a deploy reply in place, an automatic patch would have something to request, so an
    // empty request list shows that none was started.
    PublishBroken("<DeployData><Channels/></DeployData>");
    InitPatcher();
    VestaPatchData autoPatch = FastSettings();
    autoPatch.patchAutoPatch = true;
    InitPatcher(autoPatch);
    world.Step(5);
    EXPECT_TRUE(server.Requests().empty()) << "the second Init is ignored";
    VestaPatcher::Reset();
    EXPECT_FALSE(VestaPatcher::PatchReport());
}

} // namespace VestaPatch_AutoPatchTest
