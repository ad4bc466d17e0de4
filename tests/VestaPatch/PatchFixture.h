#pragma once

#include "support/LoopbackHttpServer.h"
#include "support/TestWorld.h"

#include "VestaPatch/BundleBuilder.h"
#include "VestaPatch/IPatchAnalytics.h"
#include "VestaPatch/IPatchRemoteConfig.h"
#include "VestaPatch/VestaPatchData.h"
#include "engine/core/Debug.h"
#include "engine/tasks/Task.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Orin::VestaPatch::test {

// The remote switch of the voice download, on or off.
class RemoteSwitch : public IPatchRemoteConfig {
public:
    explicit RemoteSwitch(bool on) : on(on) {}
    bool ShouldDownSound() const override { return on; }
    bool on;
};

// The events the package sent: name, then each parameter as "key=value".
class RecordingAnalytics : public IPatchAnalytics {
public:
    void Event(const std::string& name, const Parameters& parameters) override;
    std::int64_t SessionTime() override { return 42; }
    // The names alone, in order.
    std::vector<std::string> Names() const;

    std::vector<std::string> events;
};

// A device and its patch server: a headless engine with its temporary persistent folder, an app
// data folder of its own (the packaged copies), and a loopback server that serves a patch folder
// built by the bundle builder under "/patch/". The patcher starts and ends forgotten, and the
// waits of the downloads on worker threads are recorded instead of slept.
class PatchFixture : public ::testing::Test {
protected:
    static constexpr const char* Channel = "Sound_Channel_Android";
    static constexpr const char* Build = "b1";

    PatchFixture();
    ~PatchFixture() override;

    // Version `version` of the build in the patch folder, from assets by asset path.
    PatchData BuildVersion(int version, const std::map<std::string, std::string>& assets,
                           std::map<std::string, std::vector<std::string>> dependencies = {});
    // Every file of the patch folder, scripted on the server at "/patch/<path below the folder>",
    // the bundles answering after `bundleDelayMs`.
    void Serve(int bundleDelayMs = 0);
    // The patcher's settings and addresses, without the automatic patch unless asked.
    void InitPatcher(VestaPatchData settings = FastSettings());
    static VestaPatchData FastSettings();
    // The settings as the packaged asset "VestaPatchData" (the loader's agent reads it), with the
    // default path converter unless the settings name another.
    static std::shared_ptr<VestaPatchData> PackageSettings(VestaPatchData settings = FastSettings());
    // Version 1 of these assets published, the settings packaged and the automatic patch run to
    // its success.
    void PatchWith(const std::map<std::string, std::string>& assets,
                   std::map<std::string, std::vector<std::string>> dependencies = {});

    // The task's value once the frames it needed have run (with a little real time between them).
    template <class T> T Await(engine::Task<T> task) {
        EXPECT_TRUE(Step([&] { return task.IsCompleted(); })) << "the task did not finish";
        return task.Result();
    }
    bool Step(const std::function<bool()>& done, int maxFrames = 30000);

    std::vector<int> WorkerWaits() const;
    std::string ServerPath(const std::string& bundle, int version) const;
    std::filesystem::path PersistentBundle(const std::string& name) const;
    std::filesystem::path PackagedFolder() const;
    // Ships these bundles of a built version in the app's package, with a packaged patch data
    // that lists them.
    void Package(int version, const std::vector<std::string>& bundles);
    std::optional<std::string> Read(const std::filesystem::path& path) const;
    void Write(const std::filesystem::path& path, const std::string& bytes) const;

    engine::test::LoopbackHttpServer server;
    engine::test::TestWorld world;
    engine::LogCapture log;
    std::filesystem::path patchFolder;

private:
    std::optional<std::string> previousDataDir;
    mutable std::mutex waitsMutex;
    std::vector<int> waits;
};

} // namespace Orin::VestaPatch::test
