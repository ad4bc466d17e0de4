#pragma once

#include "VestaPatch/ClientData.h"
#include "VestaPatch/DeployData.h"
#include "VestaPatch/IPatchAnalytics.h"
#include "VestaPatch/PatchReport.h"
#include "VestaPatch/VestaPatchData.h"
#include "engine/core/Routine.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <optional>
#include <string>

namespace Orin::VestaPatch {

// Keeps the asset bundles of one deploy channel up to date: the collection compares the server's
// patch data with the packaged and the persistent copies, the patch rounds fetch what changed and
// delete what was dropped, and the automatic patch retries both. Everything runs on the main
// thread except the bundle downloads of a round.
//
// The automatic patch publishes its report as PatchReport(); when it ends, successfully or not,
// the report is marked final and every wait for the patch ends.
class VestaPatcher {
public:
    // Stores the settings, the deploy data's address and the channel once (later calls are ignored)
    // and starts the automatic patch when the settings ask for it.
    static void Init(std::shared_ptr<const VestaPatchData> data, std::string deployDataUrl, std::string channel);
    // Forgets the report, so that a new AutoPatch can run; the settings stay.
    static void Reset();
    // Forgets the settings and the report too, so that Init takes effect again.
    static void Shutdown();
    // The settings given to Init; the defaults before it.
    static VestaPatchData Settings();
    // Where the package's analytics events go (PatchEvents).
    static void SetAnalytics(std::shared_ptr<IPatchAnalytics> analytics);

    // Starts the automatic patch and returns at once.
    static void AutoPatch();
    // One patch round over the report: fetch its PatchBundles, then delete its DeleteBundles and
    // save the client data and the server's patch data. Does nothing once patched.
    static engine::Task<void> Patch(std::shared_ptr<VestaPatch::PatchReport> patchReport);
    // A new report of what the device must fetch and delete; not stored.
    static engine::Task<std::shared_ptr<VestaPatch::PatchReport>> Collect();

    // The last report of the automatic patch; none before its first collection and after Reset.
    static std::shared_ptr<VestaPatch::PatchReport> PatchReport();
    static bool IsPatched();
    // The automatic patch has ended without success.
    static bool IsPatchFailed();

    // A wait of the engine's routines until the patch has ended: true when it succeeded, false
    // when it finally failed.
    struct WaitForPatchFinish {
        // The engine keeps testing this predicate, so the wait object holds it.
        engine::WaitUntil ended{[] { return Ended(); }};
        bool await_ready() const { return ended.await_ready(); }
        void await_suspend(engine::Routine::Handle routine) const { ended.await_suspend(routine); }
        bool await_resume() const { return IsPatched(); }
    };
    // The same for tasks.
    static engine::Task<bool> WaitForPatchFinishAsync();

private:
    static bool Ended() { return IsPatched() || IsPatchFailed(); }
    static engine::Task<void> RunAutoPatch();
    static engine::Task<std::optional<DeployData>> DownloadDeployData();
    static void DeleteBundle(ClientData& clientData, const std::string& name);
};

} // namespace Orin::VestaPatch
